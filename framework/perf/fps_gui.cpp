/*
 * Draws the frame rate it pulls from the performance module, recomputing size, colour and text on
 * each pass so that a changed resolution or rate shows at the next one.
 */
#include "framework/perf/fps_gui.h"

#include <cmath>

#include "framework/perf/imirel_perf.h"
#include "framework/perf/perf_screen.h"

namespace MirelFramework {

void FPSGUI::Init(IMirelPerf* pref) {
    _cacheBuilder.clear();
    // "fps:" plus the longest int32 text of 11 characters makes 15, so the text fits the reserved
    // space.
    _cacheBuilder.reserve(16);
    _perf = pref;
}

void FPSGUI::OnRender() {
    if (_perf == nullptr) {
        return;
    }
    const PerfScreenSize screen = PerfLabelScreen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // At a width of 1880 the factor is 2: the font becomes 56 and the label starts 440 pixels
    // before the right edge.
    _factor = width / 940.0f;
    _guiStyle.fontSize = static_cast<int>(std::floor(static_cast<double>(screen.width) * 28.0 / 940.0));
    _guiStyle.fontStyle = engine::ui::FontStyle::Bold;
    _guiStyle.alignment = engine::ui::TextAnchor::MiddleCenter;
    _cacheFpsCount = _perf->FPSCount();
    _guiStyle.textColor =
        _cacheFpsCount <= 40 ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    _cacheBuilder.clear();
    _cacheBuilder.append("fps:").append(std::to_string(_cacheFpsCount));
    const engine::Rect rect{width - 220.0f * _factor, height - 50.0f * _factor, 220.0f, 50.0f};
    engine::ui::GUI::Label(rect, _cacheBuilder, _guiStyle);
}

} // namespace MirelFramework
