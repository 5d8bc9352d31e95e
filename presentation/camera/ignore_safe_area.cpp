/*
 * Moves a rectangle's anchors outward by the margins the nearest SafeAreaAdapter measured, so a
 * child of the fitted area spans the whole screen again.
 */
#include "presentation/camera/ignore_safe_area.h"

#include "platform/engine/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "presentation/camera/safe_area_adapter.h"

namespace MirelFramework {

void IgnoreSafeArea::Start() {
    const SafeAreaAdapter* adapter = nullptr;
    for (const engine::SceneObject* obj = &Owner(); obj != nullptr && adapter == nullptr;
         obj = obj->Parent()) {
        adapter = obj->GetComponent<SafeAreaAdapter>();
    }
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (adapter == nullptr || rect == nullptr) {
        return;
    }
    // Margins are fractions of the fitted size, as anchors are: 100 beyond a 900-wide rectangle
    // gives about -0.111.
    rect->SetAnchorMin({-adapter->LDOffset.x, -adapter->LDOffset.y});
    rect->SetAnchorMax({1.0f + adapter->RUOffset.x, 1.0f + adapter->RUOffset.y});
}

} // namespace MirelFramework
