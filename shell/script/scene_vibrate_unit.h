#pragma once
// Holds the haptics assets of a scene for the scripts; it has no behaviour.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/resources.h"

namespace NibGame {

class SceneVibrateUnit : public engine::CloneableComponent<SceneVibrateUnit> {
public:
    // A text asset holding an AHAP haptic pattern.
    std::shared_ptr<engine::TextAsset> AHAPFile;
    // The haptics package's Android wave-form asset.
    std::shared_ptr<engine::Object> waveFormAsset;
};

} // namespace NibGame
