#pragma once
// DebugHUD: the view of the application-information HUD (a component of the HUD template). Its
// labels and hint graphic are children found by path when it wakes, so every copy of the
// template finds its own; a button on its object is wired to OnClickHUD.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/record.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/graphics.h"
#include "platform/ui/text.h"

namespace MirelFramework {

// Shows the two HUD lines and copies them to the clipboard on a tap.
class DebugHUD : public engine::CloneableComponent<DebugHUD> {
public:
    // Paths below the HUD's object of the upper label, the lower label and the hint graphic.
    std::string topLabelPath = "TopLabel";
    std::string bottomLabelPath = "BottomLabel";
    std::string tipPath = "Tip";

    // Found when the HUD wakes; a path that finds nothing leaves the field as it was.
    engine::Ref<engine::ui::RichTextLabel> topLabel;
    engine::Ref<engine::ui::RichTextLabel> bottomLabel;
    engine::Ref<engine::ui::Graphic> tip;

    // Copies the lower text directly followed by the upper text to the clipboard, then fades the
    // hint in over 0.5 s and out over 0.5 s.
    void OnClickHUD();

    // Makes DebugHUD usable in content templates.
    static void RegisterTemplateComponents();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::RoutineHandle fade_;
};
NIB_RECORD(DebugHUD, topLabelPath, bottomLabelPath, tipPath)

} // namespace MirelFramework
