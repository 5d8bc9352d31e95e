/*
 * Builds the two catalog schedulers on demand, hands them out by number and passes removal
 * requests on to both. Only catalog 0 is attached to a holder here; catalog 1 is reached through
 * GetByCatalog.
 */
#include "presentation/action/mirel_action_managers.h"

#include "framework/log/flog.h"
#include "platform/engine/process_state.h"
#include "presentation/action/iaction_manager_holder.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/presentation_context.h"

namespace MirelFramework {

namespace {

// Dropped with its schedulers (they detach from their holders) when the process state is reset.
std::unique_ptr<MirelActionManagers> instance;

} // namespace

MirelActionManagers::MirelActionManagers() {
    actionManagers[0] = std::make_unique<MirelActionManager>(0);
    actionManagers[1] = std::make_unique<MirelActionManager>(1);
}

// Defined here, where MirelActionManager is a complete type, as unique_ptr needs in order to
// delete it.
MirelActionManagers::~MirelActionManagers() = default;

MirelActionManagers& MirelActionManagers::Instance() {
    if (instance) {
        return *instance;
    }
    // Stored before the holder is fetched and attached, so a nested call to Instance during those
    // steps returns this object and does not build a second one.
    instance.reset(new MirelActionManagers());
    IActionManagerHolder* holder = PresentationContext::ActionManagerHolder();
    if (holder == nullptr) {
        FLog::E(
            "[MirelActionManagers] no application context with an action-manager holder: catalog 0 is not "
            "attached");
    } else {
        instance->actionManagers[0]->Attach(holder);
    }
    return *instance;
}

MirelActionManager* MirelActionManagers::GetByCatalog(int catalog) const {
    // Negative numbers are refused before the cast, which would turn -1 into a huge index.
    if (catalog < 0 || catalog >= static_cast<int>(actionManagers.size())) {
        return nullptr;
    }
    return actionManagers[static_cast<std::size_t>(catalog)].get();
}

void MirelActionManagers::StopAllActions(engine::SceneObject* target) {
    for (const auto& manager : actionManagers) {
        manager->RemoveAllActionsFromTarget(target);
    }
}

void MirelActionManagers::AttachDefault(IActionManagerHolder* holder) {
    actionManagers[0]->Attach(holder);
}

// After the reset, the next call to Instance builds a new registry and attaches it again.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { instance.reset(); })

} // namespace MirelFramework
