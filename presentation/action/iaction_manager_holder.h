#pragma once
// The module that ticks an action scheduler each frame.

#include "framework/host/imirel_module.h"

namespace MirelFramework {

class MirelActionManager;

// Ticks the scheduler attached to it.
class IActionManagerHolder : public virtual IMirelModule {
public:
    virtual void OnAttach(MirelActionManager* manager) = 0;
    virtual void OnDetach(MirelActionManager* manager) = 0;
};

} // namespace MirelFramework
