#pragma once
// A null test for engine objects that scripts may still hold after they were destroyed.

#include "platform/engine/object.h"

namespace NibGame {

class EngineObjectExtension {
public:
    // True for no object and for a destroyed engine object.
    static bool IsNull(const engine::Object* o) { return o == nullptr || o->IsDestroyed(); }
};

} // namespace NibGame
