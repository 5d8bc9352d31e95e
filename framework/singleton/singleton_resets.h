#pragma once
// One reset for every singleton type in use, so tests start without instances left by others.

namespace MirelFramework {

// The list of per-type singleton resets; all members are static.
class SingletonResets {
public:
    // Adds a type's reset; each singleton base calls this once per type, on first use.
    static void Add(void (*reset)());
    // Runs every added reset: instances are forgotten and the quitting flags cleared.
    static void ResetAllForTests();
};

} // namespace MirelFramework
