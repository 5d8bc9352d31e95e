#pragma once
// A stand-in of the render pipeline's per-quality-level settings: the shadow-map resolutions of
// the scriptable pipeline asset of each quality level. A level without an asset has none.

#include <map>
#include <optional>

#include "platform/engine/process_state.h"

namespace engine {

// The shadow settings of one quality level's pipeline asset.
struct PipelineShadowSettings {
    int mainLightShadowmapResolution = 2048;
    int additionalLightsShadowmapResolution = 2048;
};

class QualitySettings {
public:
    // The pipeline asset of a quality level, or nullptr when the level has none.
    static PipelineShadowSettings* PipelineAsset(int qualityLevel) {
        auto found = Assets().find(qualityLevel);
        return found == Assets().end() ? nullptr : &found->second;
    }
    // Gives a quality level a pipeline asset (or removes it with nullopt).
    static void SetPipelineAsset(int qualityLevel, std::optional<PipelineShadowSettings> asset) {
        if (asset) {
            Assets()[qualityLevel] = *asset;
        } else {
            Assets().erase(qualityLevel);
        }
    }

private:
    static std::map<int, PipelineShadowSettings>& Assets() {
        static std::map<int, PipelineShadowSettings> assets;
        static const bool registered = RegisterProcessReset(ResetStage::State, [] { Assets().clear(); });
        (void)registered;
        return assets;
    }
};

} // namespace engine
