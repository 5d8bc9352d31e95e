/*
 * Connects the action library to the scheduler registry and reads or writes a target's alpha.
 * RunAction picks the scheduler, stamps the action's tag and adds the action, asking for a paused
 * element if the target is destroyed. The opacity pair probes components in the same order, so
 * both settle on the same one, but only SetOpacity goes down into children.
 */
#include "presentation/action/zt_action_extension.h"

#include <typeinfo>

#include "platform/engine/scene_object.h"
#include "platform/ui/graphics.h"
#include "presentation/action/action_catalogs.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/action/zt_action.h"

namespace ZtKit::Actions {
namespace {

const char* const kColor = "_Color";

// Matches the exact type: a class derived from SpriteRenderer fails this test and is handled
// through its material.
bool IsSpriteRenderer(const engine::ui::Renderer& renderer) {
    return typeid(renderer) == typeid(engine::ui::SpriteRenderer);
}

} // namespace

std::shared_ptr<ZtActionState> ZtActionExtension::RunAction(engine::SceneObject* target,
                                                            const std::shared_ptr<ZtAction>& action,
                                                            int catalog) {
    MirelFramework::MirelActionManager* manager = GetManager(catalog);
    if (manager == nullptr || target == nullptr || !action) {
        return nullptr;
    }
    // The tag is written into the shared recipe, so a later run under another catalog replaces the
    // upper bits for everyone holding the action. Catalog 1 with the default tag of -1 gives
    // 0x1FFFF.
    action->Tag = MirelFramework::ActionCatalogs::Tag(catalog, action->Tag);
    return manager->AddAction(action, target, !IsRunning(target));
}

void ZtActionExtension::StopAllActions(engine::SceneObject* target) {
    MirelFramework::MirelActionManagers::Instance().StopAllActions(target);
}

MirelFramework::MirelActionManager* ZtActionExtension::GetManager(int catalog) {
    return MirelFramework::MirelActionManagers::Instance().GetByCatalog(catalog);
}

bool ZtActionExtension::IsRunning(const engine::SceneObject* target) {
    return target != nullptr && !target->IsDestroyed();
}

float ZtActionExtension::GetOpacity(const engine::SceneObject* target) {
    if (!IsRunning(target)) {
        return 0.0f;
    }
    if (const auto* group = target->GetComponent<engine::ui::CanvasGroup>()) {
        return group->alpha;
    }
    if (const auto* graphic = target->GetComponent<engine::ui::Graphic>()) {
        return graphic->color.a;
    }
    if (const auto* renderer = target->GetComponent<engine::ui::Renderer>()) {
        if (IsSpriteRenderer(*renderer)) {
            return static_cast<const engine::ui::SpriteRenderer*>(renderer)->color.a;
        }
        // A renderer without a material or without this property falls through to the final 0.
        if (renderer->material && renderer->material->HasProperty(kColor)) {
            return renderer->material->GetColor(kColor).a;
        }
    }
    return 0.0f;
}

void ZtActionExtension::SetOpacity(engine::SceneObject* target, float alpha) {
    if (!IsRunning(target)) {
        return;
    }
    if (auto* group = target->GetComponent<engine::ui::CanvasGroup>()) {
        group->alpha = alpha;
        return;
    }
    if (auto* graphic = target->GetComponent<engine::ui::Graphic>()) {
        graphic->color.a = alpha;
        return;
    }
    auto* renderer = target->GetComponent<engine::ui::Renderer>();
    if (renderer == nullptr) {
        return;
    }
    if (IsSpriteRenderer(*renderer)) {
        static_cast<engine::ui::SpriteRenderer*>(renderer)->color.a = alpha;
    } else if (renderer->material && renderer->material->HasProperty(kColor)) {
        // Only alpha changes in this local copy, which keeps the other channels; SetColor then
        // writes it back.
        engine::Color color = renderer->material->GetColor(kColor);
        color.a = alpha;
        renderer->material->SetColor(kColor, color);
    }
    // Reached for any renderer, even one whose own alpha could not be set. Each child applies the
    // full precedence itself, and a child with none of these components ends the descent, leaving
    // renderers below it unchanged.
    for (std::size_t i = 0; i < target->ChildCount(); ++i) {
        SetOpacity(target->Child(i), alpha);
    }
}

} // namespace ZtKit::Actions
