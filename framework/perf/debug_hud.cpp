/*
 * Finds the HUD's labels and hint on waking and wires the button on its own object, if there is
 * one. A click copies both lines to the clipboard and flashes the hint through a routine whose
 * handle is kept in fade_.
 */
#include "framework/perf/debug_hud.h"

#include "framework/perf/find_into.h"
#include "framework/perf/linear_moves.h"
#include "platform/assets/scene_template.h"
#include "platform/engine/clipboard.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"

namespace MirelFramework {

void DebugHUD::RegisterTemplateComponents() {
    assets::RegisterTemplateComponent<DebugHUD>("DebugHUD");
}

void DebugHUD::Awake() {
    engine::SceneObject& owner = Owner();
    FindInto(owner, topLabelPath, topLabel);
    FindInto(owner, bottomLabelPath, bottomLabel);
    FindInto(owner, tipPath, tip);
    if (auto* button = owner.GetComponent<engine::ui::Button>()) {
        button->onClick.Add(engine::Delegate<void()>::Bind(this, &DebugHUD::OnClickHUD));
    }
}

void DebugHUD::OnDestroy() {
    if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
        // The delegate is built anew, so it must name the same object and method as the one added
        // in Awake.
        button->onClick.Remove(engine::Delegate<void()>::Bind(this, &DebugHUD::OnClickHUD));
    }
}

void DebugHUD::OnClickHUD() {
    std::string text;
    // No separator is added between the lines; those from AppGUIInfo already end in a blank. A
    // missing label adds nothing.
    if (const auto* bottom = bottomLabel.Get()) {
        text += bottom->text();
    }
    if (const auto* top = topLabel.Get()) {
        text += top->text();
    }
    engine::Clipboard::SetText(std::move(text));
    if (!tip) {
        return;
    }
    // A click during a running fade stops it first, otherwise two routines would write the same
    // alpha.
    if (fade_.id != 0) {
        StopRoutine(fade_);
    }
    // The lambdas hold this reference and test it on each call, because the hint may be destroyed
    // during the fade.
    engine::Ref<engine::ui::Graphic> graphic = tip;
    fade_ = StartRoutine(RunLinearMoves([graphic] { return graphic ? graphic->color.a : 0.0f; },
                                        [graphic](float alpha) {
                                            if (graphic) {
                                                graphic->color.a = alpha;
                                            }
                                        },
                                        {{1.0f, 0.5f}, {0.0f, 0.5f}}));
}

} // namespace MirelFramework
