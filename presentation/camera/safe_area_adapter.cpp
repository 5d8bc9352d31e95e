/*
 * Turns the device safe area from screen units into canvas units, writes it as the rectangle's
 * offsets, then derives the outer margins as fractions of the fitted size. Each Resize reads the
 * sizes anew from the host's modules, and IgnoreSafeArea later reads the stored fractions.
 */
#include "presentation/camera/safe_area_adapter.h"

#include <cmath>

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/log/flog.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/camera/icanvas_manager.h"

namespace MirelFramework {

void SafeAreaAdapter::Resize() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    MirelEnv* env = MirelExtension::GetOwnerEnv(Owner(), MirelEnvs::kDefaultName);
    const ICameraManager* cameraMng = env != nullptr ? env->GetModule<ICameraManager>() : nullptr;
    const ICanvasManager* canvasMng = env != nullptr ? env->GetModule<ICanvasManager>() : nullptr;
    if (rect == nullptr || cameraMng == nullptr || canvasMng == nullptr) {
        FLog::W("[SafeAreaAdapter] needs a UI rectangle and the camera and canvas modules of its host");
        return;
    }
    const engine::Rect s = cameraMng->SafeArea();
    const glm::vec2 screen = cameraMng->SreenSize();
    const glm::vec2 canvas = canvasMng->CanvasSize();
    // The screen size is a divisor below and the canvas size the base of two more, so zero or
    // negative values leave here.
    if (canvas.x <= 0.0f || canvas.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        // Before the canvas module's Config: nothing to fit into yet.
        FLog::W("[SafeAreaAdapter] the canvas size is zero; offsets left at zero until Config");
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        LDOffset = {0.0f, 0.0f};
        RUOffset = {0.0f, 0.0f};
        return;
    }
    // With a canvas 1000 wide, a screen 2000 wide and a safe area from 100 to 1900, the left
    // offset is 50 and the right offset -50.
    rect->SetOffsetMin({canvas.x * s.x / screen.x, canvas.y * s.y / screen.y});
    rect->SetOffsetMax(
        {canvas.x * ((s.x + s.width) / screen.x - 1.0f), canvas.y * ((s.y + s.height) / screen.y - 1.0f)});
    const glm::vec2 ld = rect->OffsetMin();
    const glm::vec2 ru = rect->OffsetMax();
    // The right offset is negative when the safe area ends before the screen does, so adding it
    // shrinks the width: 1000 - 50 - 50 = 900, and each side margin becomes 50 / 900, about 0.056.
    const float w = canvas.x - ld.x + ru.x;
    const float h = canvas.y - ld.y + ru.y;
    LDOffset = {std::abs(ld.x) / w, std::abs(ld.y) / h};
    RUOffset = {std::abs(ru.x) / w, std::abs(ru.y) / h};
}

} // namespace MirelFramework
