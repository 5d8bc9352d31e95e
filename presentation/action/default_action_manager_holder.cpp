/*
 * Forwards each frame's delta time to the attached scheduler and, on destruction, unhooks this
 * holder from both that scheduler and the presentation context.
 */
#include "presentation/action/default_action_manager_holder.h"

#include "presentation/action/mirel_action_manager.h"
#include "presentation/presentation_context.h"

namespace MirelFramework {

DefaultActionManagerHolder::~DefaultActionManagerHolder() {
    if (_actionManager != nullptr && _actionManager->Holder() == this) {
        _actionManager->Detach();
    }
    // Another holder may be registered by now, so the context is cleared only if it still names
    // this one.
    if (PresentationContext::ActionManagerHolder() == this) {
        PresentationContext::SetActionManagerHolder(nullptr);
    }
}

void DefaultActionManagerHolder::OnDetach(MirelActionManager* manager) {
    (void)manager;
    _actionManager = nullptr;
}

void DefaultActionManagerHolder::OnUpdate(float deltaTime) {
    if (_actionManager != nullptr) {
        _actionManager->DoUpdate(deltaTime);
    }
}

} // namespace MirelFramework
