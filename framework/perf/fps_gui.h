#pragma once
// The frame-rate label: "fps:<count>" at the top right, red at 40 or less, green above, sized for
// the screen's width (designed at 940 pixels).

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/ui/imgui.h"

namespace MirelFramework {

class IMirelPerf;

// Draws the performance module's frame rate each GUI pass once Init has given it the module.
class FPSGUI : public engine::CloneableComponent<FPSGUI> {
public:
    // Stores the module whose FPSCount is shown; the module outlives the label.
    void Init(IMirelPerf* pref);

protected:
    void OnRender() override;

private:
    engine::ui::GUIStyle _guiStyle;
    IMirelPerf* _perf = nullptr;
    std::string _cacheBuilder;
    std::int32_t _cacheFpsCount = 0;
    float _factor = 1.0f;
};

} // namespace MirelFramework
