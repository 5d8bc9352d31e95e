/*
 * Binds the engine's UI component types to the strings a template gives as a component's "type",
 * so the template builder can create them and, where a type has a field table, fill in its
 * "fields".
 */
#include "platform/assets/ui_template_components.h"

#include "platform/assets/scene_template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace assets {

void RegisterUiTemplateComponents() {
    using namespace engine::ui;
    // Template content refers to these strings, so changing one leaves templates that still use
    // the old name without that component.
    RegisterTemplateComponent<RectTransform>("RectTransform");
    RegisterTemplateComponent<Canvas>("Canvas");
    RegisterTemplateComponent<CanvasScaler>("CanvasScaler");
    RegisterTemplateComponent<CanvasGroup>("CanvasGroup");
    RegisterTemplateComponent<Graphic>("Graphic");
    RegisterTemplateComponent<Text>("Text");
    RegisterTemplateComponent<RichTextLabel>("RichTextLabel");
    RegisterTemplateComponent<Button>("Button");
    RegisterTemplateComponent<Toggle>("Toggle");
    RegisterTemplateComponent<GridLayoutGroup>("GridLayoutGroup");
}

} // namespace assets
