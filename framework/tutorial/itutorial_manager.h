#pragma once
// ITutorialManager: the host service that forwards the attach and detach of tutorial groups to
// callbacks set by the scripts.

#include <functional>

#include "framework/host/imirel_module.h"

namespace NibGame {
class TutorialGroup;
}

namespace MirelFramework {

// Called with a tutorial group that became enabled.
using OnTutorialGroupAttachDelegate = std::function<void(NibGame::TutorialGroup* group)>;
// Called with a tutorial group that became disabled.
using OnTutorialGroupDetachDelegate = std::function<void(NibGame::TutorialGroup* group)>;

class ITutorialManager : public virtual IMirelModule {
public:
    // Sets the attach callback (null clears it).
    virtual void SetOnTutorialGroupAttach(OnTutorialGroupAttachDelegate callback) = 0;
    // Sets the detach callback (null clears it).
    virtual void SetOnTutorialGroupDetach(OnTutorialGroupDetachDelegate callback) = 0;
    // Calls the attach callback with group when one is set.
    virtual void OnAttach(NibGame::TutorialGroup* group) = 0;
    // Calls the detach callback with group when one is set.
    virtual void OnDetach(NibGame::TutorialGroup* group) = 0;
};

} // namespace MirelFramework
