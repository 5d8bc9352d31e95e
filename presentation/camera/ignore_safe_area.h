#pragma once
// IgnoreSafeArea: lets a child of a safe-area-fitted rectangle reach back out to the full screen,
// once, on its first frame.

#include "platform/engine/component.h"

namespace MirelFramework {

// Stretches its rectangle's anchors over the nearest SafeAreaAdapter's screen margins.
class IgnoreSafeArea : public engine::CloneableComponent<IgnoreSafeArea> {
protected:
    void Start() override;
};

} // namespace MirelFramework
