/*
 * Passes each frame's delta time to the callback, if one is set.
 */
#include "framework/host/mirel_components.h"

#include "platform/engine/time.h"

namespace MirelFramework {

void DummyBehaviour::Update() {
    if (callback_) {
        callback_(engine::Time::DeltaTime());
    }
}

} // namespace MirelFramework
