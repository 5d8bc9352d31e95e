// Script access to the action library and its scheduler. Bound classes have no inheritance, so an
// action argument is taken as any of the bound recipes.

#include <memory>
#include <string>
#include <vector>

#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "presentation/action/action_catalogs.h"
#include "presentation/action/iaction_manager_holder.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/action/zt_action.h"
#include "presentation/action/zt_action_extension.h"
#include "presentation/action/zt_combinators.h"
#include "presentation/action/zt_instant_actions.h"
#include "presentation/action/zt_interval_actions.h"

namespace ZtKit::Actions {

// An action from a script: any bound recipe, or null.
struct ScriptAction {
    std::shared_ptr<ZtFiniteTimeAction> action;
};

} // namespace ZtKit::Actions

namespace script {

template <> struct Convert<ZtKit::Actions::ScriptAction> {
    using Finite = ZtKit::Actions::ZtFiniteTimeAction;

    // Takes v as a T when it is one; false when it is not (or the conversion threw).
    template <class T>
    static bool TryAs(JSContext* cx, JS::HandleValue v, std::shared_ptr<Finite>& out, bool& ok) {
        const detail::ClassInfo* info = detail::FindClass(std::type_index(typeid(T)));
        if (info == nullptr || !detail::IsNative(v, info)) {
            return false;
        }
        std::shared_ptr<T> typed;
        ok = Convert<std::shared_ptr<T>>::FromJs(cx, v, typed);
        out = typed;
        return true;
    }
    static bool ToJs(JSContext*, const ZtKit::Actions::ScriptAction&, JS::MutableHandleValue out) {
        out.setNull();
        return true;
    }
    static bool FromJs(JSContext* cx, JS::HandleValue v, ZtKit::Actions::ScriptAction& out) {
        using namespace ZtKit::Actions;
        out.action = nullptr;
        if (v.isNullOrUndefined()) {
            return true;
        }
        bool ok = true;
        const bool found =
            TryAs<ZtDelayTime>(cx, v, out.action, ok) || TryAs<ZtMoveBy>(cx, v, out.action, ok) ||
            TryAs<ZtFadeTo>(cx, v, out.action, ok) || TryAs<ZtScaleTo>(cx, v, out.action, ok) ||
            TryAs<ZtRotateBy>(cx, v, out.action, ok) ||
            TryAs<ZtUIAnchorPositionChangeTo>(cx, v, out.action, ok) ||
            TryAs<ZtCallFunc>(cx, v, out.action, ok) || TryAs<ZtExtraAction>(cx, v, out.action, ok) ||
            TryAs<ZtSequence>(cx, v, out.action, ok) || TryAs<ZtSpawn>(cx, v, out.action, ok) ||
            TryAs<ZtRepeatForever>(cx, v, out.action, ok);
        return found ? ok : detail::Throw(cx, "expected an action");
    }
    static bool Is(JSContext*, JS::HandleValue v) { return v.isObject() || v.isNullOrUndefined(); }
};

} // namespace script

namespace {

using namespace ZtKit::Actions;

std::vector<std::shared_ptr<ZtFiniteTimeAction>> Parts(const std::vector<ScriptAction>& parts) {
    std::vector<std::shared_ptr<ZtFiniteTimeAction>> actions;
    actions.reserve(parts.size());
    for (const auto& part : parts) {
        actions.push_back(part.action);
    }
    return actions;
}

} // namespace

NIB_SCRIPT_BINDINGS(RegisterActionBindings) {
    using MirelFramework::ActionCatalogs;
    using MirelFramework::MirelActionManager;

    script::Class<ZtActionState>("ZtKit.Actions.ZtActionState")
        .Property("Target", &ZtActionState::Target)
        .Property("OriginalTarget", &ZtActionState::OriginalTarget)
        .Property("IsDone", [](ZtActionState& s) { return s.IsDone(); })
        .Method("Stop", [](ZtActionState& s) { s.Stop(); });

    script::Class<ZtDelayTime>("ZtKit.Actions.ZtDelayTime").Constructor<float>();
    script::Class<ZtMoveBy>("ZtKit.Actions.ZtMoveBy").Constructor<float, glm::vec3>();
    script::Class<ZtFadeTo>("ZtKit.Actions.ZtFadeTo").Constructor<float, float>();
    script::Class<ZtScaleTo>("ZtKit.Actions.ZtScaleTo")
        .Constructor<float, float>()
        .Constructor<float, float, float, float>();
    script::Class<ZtRotateBy>("ZtKit.Actions.ZtRotateBy").Constructor<float, float, float, float>();
    script::Class<ZtUIAnchorPositionChangeTo>("ZtKit.Actions.ZtUIAnchorPositionChangeTo")
        .Constructor<float, float, float>();
    script::Class<ZtExtraAction>("ZtKit.Actions.ZtExtraAction").Constructor<>();
    script::Class<ZtCallFunc>("ZtKit.Actions.ZtCallFunc").Factory([](script::Function<void()> callback) {
        return std::make_shared<ZtCallFunc>([callback] {
            if (callback) {
                callback();
            }
        });
    });
    script::Class<ZtSequence>("ZtKit.Actions.ZtSequence").Factory([](const std::vector<ScriptAction>& parts) {
        return std::make_shared<ZtSequence>(Parts(parts));
    });
    script::Class<ZtSpawn>("ZtKit.Actions.ZtSpawn").Factory([](const std::vector<ScriptAction>& parts) {
        return std::make_shared<ZtSpawn>(Parts(parts));
    });
    script::Class<ZtRepeatForever>("ZtKit.Actions.ZtRepeatForever").Factory([](ScriptAction inner) {
        return std::make_shared<ZtRepeatForever>(inner.action);
    });

    script::Class<MirelActionManager>("MirelFramework.MirelActionManager")
        .Property("Catalog", &MirelActionManager::Catalog)
        .Property("IsAttached", &MirelActionManager::IsAttached)
        .Method("RemoveAllActionsFromTarget", &MirelActionManager::RemoveAllActionsFromTarget);
    script::Class<MirelFramework::MirelActionManagers>("MirelFramework.MirelActionManagers")
        .StaticProperty("Instance", [] { return &MirelFramework::MirelActionManagers::Instance(); })
        .Method("GetByCatalog", &MirelFramework::MirelActionManagers::GetByCatalog)
        .Method("StopAllActions", &MirelFramework::MirelActionManagers::StopAllActions);
    script::Class<MirelFramework::IActionManagerHolder>("MirelFramework.IActionManagerHolder")
        .Method("OnAttach", &MirelFramework::IActionManagerHolder::OnAttach)
        .Method("OnDetach", &MirelFramework::IActionManagerHolder::OnDetach);
    script::Class<ActionCatalogs>("MirelFramework.ActionCatalogs")
        .StaticMethod("Tag", [](int catalog, int tag) { return ActionCatalogs::Tag(catalog, tag); })
        .StaticMethod("CatalogOf", [](int tag) { return ActionCatalogs::CatalogOf(tag); });

    script::Class<ZtActionExtension>("ZtKit.Actions.ZtActionExtension")
        .StaticMethod("RunAction",
                      [](engine::SceneObject* target, ScriptAction action) {
                          return ZtActionExtension::RunAction(target, action.action);
                      })
        .StaticMethod("RunAction",
                      [](engine::SceneObject* target, ScriptAction action, int catalog) {
                          return ZtActionExtension::RunAction(target, action.action, catalog);
                      })
        .StaticMethod("StopAllActions", &ZtActionExtension::StopAllActions)
        .StaticMethod("GetManager", &ZtActionExtension::GetManager)
        .StaticMethod("IsRunning",
                      [](engine::SceneObject* target) { return ZtActionExtension::IsRunning(target); })
        .StaticMethod("GetOpacity",
                      [](engine::SceneObject* target) { return ZtActionExtension::GetOpacity(target); })
        .StaticMethod("SetOpacity", &ZtActionExtension::SetOpacity);
}
