#pragma once
// DefaultTutorialManager: the tutorial module, registered under ITutorialManager.
//
// Owns: the two callbacks set by the scripts, for the life of the process.
// Each frame: nothing. Shutdown: nothing.

#include <string>

#include "framework/host/mirel_base_module.h"
#include "framework/tutorial/itutorial_manager.h"

namespace MirelFramework {

class DefaultTutorialManager : public MirelBaseModule, public ITutorialManager {
public:
    std::string ModuleName() const override { return "TutorialManager"; }
    void SetOnTutorialGroupAttach(OnTutorialGroupAttachDelegate callback) override;
    void SetOnTutorialGroupDetach(OnTutorialGroupDetachDelegate callback) override;
    void OnAttach(NibGame::TutorialGroup* group) override;
    void OnDetach(NibGame::TutorialGroup* group) override;

private:
    OnTutorialGroupAttachDelegate onTutorialGroupAttach_;
    OnTutorialGroupDetachDelegate onTutorialGroupDetach_;
};

} // namespace MirelFramework
