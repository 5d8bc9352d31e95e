#pragma once
// DebugPannel: a slide-in panel of buttons and toggles that scripts register by title (a
// component of the panel template). Its menu rectangle and the template button and toggle are
// children found by path when it wakes; the layout is computed once then, for a 750 x 1334 canvas.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/record.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace MirelFramework {

// The kind of a panel entry.
enum class DebugType { Button = 0, Toggle = 1 };

// One registered entry.
struct DebugEntry {
    // The entry's button or toggle object.
    engine::Ref<engine::SceneObject> item;
    std::string title;
    DebugType type = DebugType::Button;
    // Called with true on a button's click, with the new value on a toggle's change.
    std::function<void(bool)> onClick;
};

// The debug menu: entries laid out in a grid on a panel that slides in from the right edge.
class DebugPannel : public engine::CloneableComponent<DebugPannel> {
public:
    // Paths below the panel's object of the menu rectangle (with its grid layout), the template
    // button and the template toggle.
    std::string menuContentPath = "Menu";
    std::string buttonPath = "Button";
    std::string togglePath = "Toggle";

    // Found when the panel wakes; a path that finds nothing leaves the field as it was.
    engine::Ref<engine::ui::RectTransform> menuContent;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Toggle> toggle;

    // Adds an entry unless one has exactly that title; other types than Button and Toggle add none.
    void Register(const std::string& title, std::function<void(bool)> onClick, DebugType type);
    // Computes rows, columns and the panel width for a canvas of that size, and sizes the menu.
    void Init(float width, float height);
    // Opens a closed menu and closes an open one.
    void OnMenuClick();
    void CloseMenu();

    const std::vector<DebugEntry>& Entries() const { return entries; }
    bool IsMenuOpend() const { return isMenuOpend; }
    std::int32_t Rows() const { return rows; }
    std::int32_t Cols() const { return cols; }
    std::int32_t PanelWidth() const { return panelWidth; }

    // Makes DebugPannel usable in content templates.
    static void RegisterTemplateComponents();

protected:
    void Awake() override;

private:
    engine::SceneObject* createButton(const std::string& title, std::function<void(bool)> onClick);
    engine::SceneObject* createToggle(const std::string& title, std::function<void(bool)> onClick);
    // Instantiates a template under the menu, activated, with its label showing title.
    std::shared_ptr<engine::SceneObject> createItem(engine::SceneObject& original, const std::string& title);
    // Slides the panel's own rectangle to its open or closed place.
    void Animate();

    std::vector<DebugEntry> entries;
    glm::vec2 canvasSize{0.0f, 0.0f};
    bool isMenuOpend = false;
    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t panelWidth = 0;
    engine::RoutineHandle slide_;
};
NIB_RECORD(DebugPannel, menuContentPath, buttonPath, togglePath)

} // namespace MirelFramework
