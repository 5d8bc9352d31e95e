/*
 * Forwards tutorial groups to at most one attach and one detach callback. Setting a callback
 * replaces the earlier one, and a group reported while none is set is dropped, not kept for a
 * later callback.
 */
#include "framework/tutorial/default_tutorial_manager.h"

#include <utility>

namespace MirelFramework {

void DefaultTutorialManager::SetOnTutorialGroupAttach(OnTutorialGroupAttachDelegate callback) {
    onTutorialGroupAttach_ = std::move(callback);
}

void DefaultTutorialManager::SetOnTutorialGroupDetach(OnTutorialGroupDetachDelegate callback) {
    onTutorialGroupDetach_ = std::move(callback);
}

void DefaultTutorialManager::OnAttach(NibGame::TutorialGroup* group) {
    if (onTutorialGroupAttach_) {
        // A copy, so the callback may replace itself while it runs.
        const OnTutorialGroupAttachDelegate callback = onTutorialGroupAttach_;
        callback(group);
    }
}

void DefaultTutorialManager::OnDetach(NibGame::TutorialGroup* group) {
    if (onTutorialGroupDetach_) {
        // As in OnAttach, the call runs on a copy; a callback set meanwhile takes effect from the
        // next detach.
        const OnTutorialGroupDetachDelegate callback = onTutorialGroupDetach_;
        callback(group);
    }
}

} // namespace MirelFramework
