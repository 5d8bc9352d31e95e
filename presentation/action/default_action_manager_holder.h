#pragma once
// DefaultActionManagerHolder: the module ("ActionManagerHolder") that steps the attached action
// scheduler once per frame with the host's frame time.
//
// Owns: nothing (the scheduler belongs to MirelActionManagers). Each frame: DoUpdate(dt) on the
// attached scheduler. Going away: detaches the scheduler so it never points at a dead holder.

#include <string>

#include "framework/host/mirel_base_module.h"
#include "presentation/action/iaction_manager_holder.h"

namespace MirelFramework {

// The holder module of the catalog-0 action scheduler.
class DefaultActionManagerHolder : public MirelBaseModule, public IActionManagerHolder {
public:
    DefaultActionManagerHolder() = default;
    ~DefaultActionManagerHolder() override;

    std::string ModuleName() const override { return "ActionManagerHolder"; }
    void OnAttach(MirelActionManager* manager) override { _actionManager = manager; }
    void OnDetach(MirelActionManager* manager) override;
    // The attached scheduler, or null.
    MirelActionManager* Manager() const { return _actionManager; }

protected:
    void OnUpdate(float deltaTime) override;

private:
    MirelActionManager* _actionManager = nullptr;
};

} // namespace MirelFramework
