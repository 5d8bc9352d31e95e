// Script access to the tutorial module: the scripts set its two callbacks.

#include "framework/tutorial/default_tutorial_manager.h"
#include "framework/tutorial/tutorial_group.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterTutorialBindings) {
    using MirelFramework::DefaultTutorialManager;
    script::Class<NibGame::TutorialGroup>("NibGame.TutorialGroup");
    script::Class<DefaultTutorialManager>("MirelFramework.DefaultTutorialManager")
        .Method("OnAttach", &DefaultTutorialManager::OnAttach)
        .Method("OnDetach", &DefaultTutorialManager::OnDetach)
        .Property("ModuleName", [](DefaultTutorialManager& m) { return m.ModuleName(); })
        .Method("OnTutorialGroupAttach",
                [](DefaultTutorialManager& m, std::function<void(NibGame::TutorialGroup*)> callback) {
                    m.SetOnTutorialGroupAttach(std::move(callback));
                })
        .Method("OnTutorialGroupDetach",
                [](DefaultTutorialManager& m, std::function<void(NibGame::TutorialGroup*)> callback) {
                    m.SetOnTutorialGroupDetach(std::move(callback));
                });
}
