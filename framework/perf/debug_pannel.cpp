/*
 * Builds a debug menu by copying a template button or toggle for each entry, and slides the panel
 * in and out. Awake finds the templates and the grid, then calls Init for the layout. Register
 * makes the control, connects its callback and records the entry, but leaves rows, columns and
 * width as the last Init call set them. OnMenuClick and CloseMenu change the open flag and let
 * Animate move the panel to match.
 */
#include "framework/perf/debug_pannel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/log/flog.h"
#include "framework/perf/find_into.h"
#include "framework/perf/linear_moves.h"
#include "platform/assets/scene_template.h"
#include "platform/ui/text.h"

namespace MirelFramework {
namespace {

// Prefers a Text and falls back to a RichTextLabel; an item with neither stays unlabelled.
void SetLabel(engine::SceneObject& item, const std::string& title) {
    if (auto* text = item.GetComponentInChildren<engine::ui::Text>(true)) {
        text->SetText(title);
        return;
    }
    if (auto* label = item.GetComponentInChildren<engine::ui::RichTextLabel>(true)) {
        label->SetText(title);
    }
}

} // namespace

void DebugPannel::RegisterTemplateComponents() {
    assets::RegisterTemplateComponent<DebugPannel>("DebugPannel");
}

void DebugPannel::Awake() {
    engine::SceneObject& owner = Owner();
    FindInto(owner, menuContentPath, menuContent);
    FindInto(owner, buttonPath, button);
    FindInto(owner, togglePath, toggle);
    if (auto* menu = menuContent.Get()) {
        // Init reads this grid, so it has to be found before the call below.
        gridLayoutGroup = menu->Owner().GetComponent<engine::ui::GridLayoutGroup>();
    }
    Init(750.0f, 1334.0f);
}

void DebugPannel::Init(float width, float height) {
    canvasSize = glm::vec2(width, height);
    glm::vec2 cell{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    float padding = 0.0f;
    if (const auto* grid = gridLayoutGroup.Get()) {
        cell = grid->cellSize;
        spacing = grid->spacing;
        padding = static_cast<float>(grid->padding.left + grid->padding.right);
    } else {
        FLog::W("[DebugPannel] the menu has no grid layout; default cells are assumed");
    }
    // How many times a cell plus the spacing can be taken from the height while at least one
    // cell remains.
    const float step = cell.y + spacing.y;
    std::int32_t fit = 0;
    if (height >= cell.y) {
        // With a height of 1334, cells of 100 and no spacing, floor(1234 / 100) + 1 gives 13 rows.
        // A step of zero or less, possible with negative spacing, would break the division, so it
        // counts as one row.
        fit = step > 0.0f ? static_cast<std::int32_t>(std::floor((height - cell.y) / step)) + 1 : 1;
    }
    // A canvas lower than one cell still gets one row.
    rows = std::max<std::int32_t>(fit, 1);
    const auto count = static_cast<std::int32_t>(entries.size());
    // Integer division rounded up: 14 entries in 13 rows give (14 + 12) / 13 = 2 columns. No
    // entries give 0, which is raised to 1.
    cols = std::max<std::int32_t>((count + rows - 1) / rows, 1);
    // The last column needs no spacing after it, so one is taken off. Two columns of 100 with
    // spacing 10 and padding 20 give 220 + 20 - 10 = 230.
    panelWidth = static_cast<std::int32_t>(
        std::ceil((cell.x + spacing.x) * static_cast<float>(cols) + padding - spacing.x));
    if (auto* menu = menuContent.Get()) {
        menu->SetSizeDelta(glm::vec2(static_cast<float>(panelWidth), height));
    }
}

void DebugPannel::Register(const std::string& title, std::function<void(bool)> onClick, DebugType type) {
    // Tested before anything is instantiated, so a repeated title leaves no stray control in the
    // menu.
    const bool exists =
        std::any_of(entries.begin(), entries.end(), [&](const DebugEntry& e) { return e.title == title; });
    if (exists) {
        return;
    }
    engine::SceneObject* item = nullptr;
    switch (type) {
    case DebugType::Toggle:
        // The callback is passed as a copy here, because the original is moved into the entry at
        // the end.
        item = createToggle(title, onClick);
        break;
    case DebugType::Button:
        item = createButton(title, onClick);
        break;
    default:
        return;
    }
    // Without its template nothing is recorded, so the same title can be registered again later.
    if (item == nullptr) {
        return;
    }
    entries.push_back(DebugEntry{item, title, type, std::move(onClick)});
}

std::shared_ptr<engine::SceneObject> DebugPannel::createItem(engine::SceneObject& original,
                                                             const std::string& title) {
    // Without a menu rectangle the items go directly under the panel's own object.
    engine::SceneObject* menu = menuContent ? &menuContent->Owner() : &Owner();
    auto item = engine::Instantiate(original, menu, false);
    // The copy is switched on explicitly, so the template itself may stay inactive.
    item->SetActive(true);
    SetLabel(*item, title);
    return item;
}

engine::SceneObject* DebugPannel::createButton(const std::string& title, std::function<void(bool)> onClick) {
    engine::ui::Button* original = button.Get();
    if (original == nullptr) {
        FLog::W("[DebugPannel] no template button for " + title);
        return nullptr;
    }
    auto item = createItem(original->Owner(), title);
    // A click carries no value, so the callback gets a constant true. An empty callback is not
    // connected, though the entry still appears.
    if (auto* copy = item->GetComponent<engine::ui::Button>(); copy != nullptr && onClick) {
        copy->onClick.Add(engine::Delegate<void()>([onClick] { onClick(true); }));
    }
    return item.get();
}

engine::SceneObject* DebugPannel::createToggle(const std::string& title, std::function<void(bool)> onClick) {
    engine::ui::Toggle* original = toggle.Get();
    if (original == nullptr) {
        FLog::W("[DebugPannel] no template toggle for " + title);
        return nullptr;
    }
    auto item = createItem(original->Owner(), title);
    if (auto* copy = item->GetComponent<engine::ui::Toggle>(); copy != nullptr && onClick) {
        // The toggle's new value goes straight to the callback.
        copy->onValueChanged.Add(engine::Delegate<void(bool)>(onClick));
    }
    return item.get();
}

void DebugPannel::OnMenuClick() {
    isMenuOpend = !isMenuOpend;
    Animate();
}

// Sets the flag instead of flipping it, so closing a closed menu leaves it closed.
void DebugPannel::CloseMenu() {
    isMenuOpend = false;
    Animate();
}

void DebugPannel::Animate() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Stops a slide still under way, so that two routines never pull the panel towards different
    // places.
    if (slide_.id != 0) {
        StopRoutine(slide_);
    }
    engine::Ref<engine::ui::RectTransform> target = rect;
    // The open place lies one panel width to the left: a width of 230 gives x = -230. Closed is x
    // = 0.
    const float x = isMenuOpend ? -static_cast<float>(panelWidth) : 0.0f;
    slide_ =
        StartRoutine(RunLinearMoves([target] { return target ? target->AnchoredPosition().x : 0.0f; },
                                    [target](float value) {
                                        if (auto* r = target.Get()) {
                                            // Only x is animated; y is read afresh at each step,
                                            // so a change made to it meanwhile is kept.
                                            r->SetAnchoredPosition(glm::vec2(value, r->AnchoredPosition().y));
                                        }
                                    },
                                    {{x, 0.2f}}));
}

} // namespace MirelFramework
