// Script access to the action library and its scheduler.

#include <memory>
#include <string>
#include <vector>

#include "framework/script/vector_values.h"
#include "platform/engine/scene_object.h"
#include "platform/script/binding.h"
#include "presentation/action/action_catalogs.h"
#include "presentation/action/default_action_manager_holder.h"
#include "presentation/action/iaction_manager_holder.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/action/zt_action.h"
#include "presentation/action/zt_action_extension.h"
#include "presentation/action/zt_combinators.h"
#include "presentation/action/zt_instant_actions.h"
#include "presentation/action/zt_interval_actions.h"

namespace {

using namespace ZtKit::Actions;
using Actions = std::vector<std::shared_ptr<ZtFiniteTimeAction>>;

} // namespace

// Each entry ties a script-side name to a C++ type. The names are what scripts refer to, so
// changing one breaks the scripts using it even though the C++ still builds. Types entered without
// a constructor or factory get no way here for a script to create them.
NIB_SCRIPT_BINDINGS(RegisterActionBindings) {
    using MirelFramework::ActionCatalogs;
    using MirelFramework::MirelActionManager;

    script::Class<ZtActionState>("ZtKit.Actions.ZtActionState")
        .Property("Target", &ZtActionState::Target)
        .Property("OriginalTarget", &ZtActionState::OriginalTarget)
        .Property("IsDone", [](ZtActionState& s) { return s.IsDone(); })
        .Method("Stop", [](ZtActionState& s) { s.Stop(); });

    // Scripts meet the action bases only through the recipes.
    script::Class<ZtAction>("ZtKit.Actions.ZtAction");
    // Common base of the recipes below. Sequence, spawn and repeat take their parts as this type,
    // which is what lets recipes nest inside one another.
    script::Class<ZtFiniteTimeAction>("ZtKit.Actions.ZtFiniteTimeAction").Base<ZtAction>();
    script::Class<ZtDelayTime>("ZtKit.Actions.ZtDelayTime").Base<ZtFiniteTimeAction>().Constructor<float>();
    // Takes its second argument as one vector value, unlike the recipes below that take separate
    // floats.
    script::Class<ZtMoveBy>("ZtKit.Actions.ZtMoveBy")
        .Base<ZtFiniteTimeAction>()
        .Constructor<float, glm::vec3>();
    script::Class<ZtFadeTo>("ZtKit.Actions.ZtFadeTo").Base<ZtFiniteTimeAction>().Constructor<float, float>();
    // Two forms, told apart by the number of arguments: two floats or four. There is no form with
    // three.
    script::Class<ZtScaleTo>("ZtKit.Actions.ZtScaleTo")
        .Base<ZtFiniteTimeAction>()
        .Constructor<float, float>()
        .Constructor<float, float, float, float>();
    // Only the four-float form exists here, so a two-argument call that works for ZtScaleTo has no
    // match.
    script::Class<ZtRotateBy>("ZtKit.Actions.ZtRotateBy")
        .Base<ZtFiniteTimeAction>()
        .Constructor<float, float, float, float>();
    script::Class<ZtUIAnchorPositionChangeTo>("ZtKit.Actions.ZtUIAnchorPositionChangeTo")
        .Base<ZtFiniteTimeAction>()
        .Constructor<float, float, float>();
    script::Class<ZtExtraAction>("ZtKit.Actions.ZtExtraAction").Base<ZtFiniteTimeAction>().Constructor<>();
    script::Class<ZtCallFunc>("ZtKit.Actions.ZtCallFunc")
        .Base<ZtFiniteTimeAction>()
        .Factory([](script::Function<void()> callback) {
            // The lambda holds its own copy of the script function, so the callback stays
            // available for as long as the action keeps the lambda.
            return std::make_shared<ZtCallFunc>([callback] {
                // An empty function makes the action do nothing when it fires, instead of calling
                // something that is not there.
                if (callback) {
                    callback();
                }
            });
        });
    // The script hands over the parts as one list, and its order reaches ZtSequence unchanged.
    script::Class<ZtSequence>("ZtKit.Actions.ZtSequence")
        .Base<ZtFiniteTimeAction>()
        .Factory([](const Actions& parts) { return std::make_shared<ZtSequence>(parts); });
    // Takes the same list as ZtSequence, so a script can switch between the two without reshaping
    // its parts.
    script::Class<ZtSpawn>("ZtKit.Actions.ZtSpawn")
        .Base<ZtFiniteTimeAction>()
        .Factory([](const Actions& parts) { return std::make_shared<ZtSpawn>(parts); });
    // Accepts a single action, not a list; to repeat several steps, a script wraps them in a
    // ZtSequence first.
    script::Class<ZtRepeatForever>("ZtKit.Actions.ZtRepeatForever")
        .Base<ZtFiniteTimeAction>()
        .Factory([](std::shared_ptr<ZtFiniteTimeAction> inner) {
            return std::make_shared<ZtRepeatForever>(inner);
        });

    // No constructor is bound, so scripts work with managers that native code hands them.
    script::Class<MirelActionManager>("MirelFramework.MirelActionManager")
        .Property("Catalog", &MirelActionManager::Catalog)
        .Property("IsAttached", &MirelActionManager::IsAttached)
        .Method("RemoveAllActionsFromTarget", &MirelActionManager::RemoveAllActionsFromTarget);
    // Instance gives out the address of the native singleton, so script calls act on the same
    // object that C++ uses rather than on a copy.
    script::Class<MirelFramework::MirelActionManagers>("MirelFramework.MirelActionManagers")
        .StaticProperty("Instance", [] { return &MirelFramework::MirelActionManagers::Instance(); })
        .Method("GetByCatalog", &MirelFramework::MirelActionManagers::GetByCatalog)
        .Method("StopAllActions", &MirelFramework::MirelActionManagers::StopAllActions);
    script::Class<MirelFramework::IActionManagerHolder>("MirelFramework.IActionManagerHolder")
        .Base<MirelFramework::IMirelModule>()
        .Method("OnAttach", &MirelFramework::IActionManagerHolder::OnAttach)
        .Method("OnDetach", &MirelFramework::IActionManagerHolder::OnDetach);
    // Adds no methods of its own; OnAttach and OnDetach are bound on the IActionManagerHolder
    // entry, so that base must stay listed for scripts to reach them here.
    script::Class<MirelFramework::DefaultActionManagerHolder>("MirelFramework.DefaultActionManagerHolder")
        .Base<MirelFramework::MirelBaseModule>()
        .Base<MirelFramework::IActionManagerHolder>();
    script::Class<ActionCatalogs>("MirelFramework.ActionCatalogs")
        .StaticMethod("Tag", [](int catalog, int tag) { return ActionCatalogs::Tag(catalog, tag); })
        .StaticMethod("CatalogOf", [](int tag) { return ActionCatalogs::CatalogOf(tag); });

    // Bound as static methods, so a script passes the target object explicitly. The default given
    // to RunAction lets a script leave out its last argument, which then is 0. IsRunning and
    // GetOpacity go through lambdas that fix their script form to the target alone.
    script::Class<ZtActionExtension>("ZtKit.Actions.ZtActionExtension")
        .StaticMethod("RunAction", &ZtActionExtension::RunAction, script::Defaults(0))
        .StaticMethod("StopAllActions", &ZtActionExtension::StopAllActions)
        .StaticMethod("GetManager", &ZtActionExtension::GetManager)
        .StaticMethod("IsRunning",
                      [](engine::SceneObject* target) { return ZtActionExtension::IsRunning(target); })
        .StaticMethod("GetOpacity",
                      [](engine::SceneObject* target) { return ZtActionExtension::GetOpacity(target); })
        .StaticMethod("SetOpacity", &ZtActionExtension::SetOpacity);
}
