#pragma once
// The static registry of hosts by name. The host named "Mirel" is the default host.

#include <string>
#include <string_view>
#include <unordered_map>

namespace MirelFramework {

class MirelEnv;

class MirelEnvs {
public:
    // The name that makes a host the default one.
    static constexpr std::string_view kDefaultName = "Mirel";

    // Null until a host named "Mirel" registers; may be assigned directly.
    static MirelEnv* defaultEnv;

    // The registered host of that name, or null.
    static MirelEnv* Get(std::string_view name);
    // Called by the host itself. Asserts on a taken name, then fails with engine::ArgumentError.
    static void Register(MirelEnv* env);
    static void UnRegister(MirelEnv* env);
    // Drops every reference to env (registry entries and defaultEnv); used when a host goes away.
    static void Forget(const MirelEnv* env);

private:
    static std::unordered_map<std::string, MirelEnv*>& Cache();
};

} // namespace MirelFramework
