// Script access to the tutorial module: the scripts set its two callbacks.

#include "framework/tutorial/default_tutorial_manager.h"
#include "framework/tutorial/tutorial_group.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterTutorialBindings) {
    using namespace MirelFramework;
    // Registered without methods: scripts receive a group and can pass it on to OnAttach or
    // OnDetach.
    script::Class<NibGame::TutorialGroup>("NibGame.TutorialGroup");
    // The script names OnTutorialGroupAttach and OnTutorialGroupDetach map to the setters, so
    // calling them replaces a callback, while OnAttach and OnDetach run the one that is set.
    script::Class<ITutorialManager>("MirelFramework.ITutorialManager")
        .Base<IMirelModule>()
        .Method("OnAttach", &ITutorialManager::OnAttach)
        .Method("OnDetach", &ITutorialManager::OnDetach)
        .Method("OnTutorialGroupAttach", &ITutorialManager::SetOnTutorialGroupAttach)
        .Method("OnTutorialGroupDetach", &ITutorialManager::SetOnTutorialGroupDetach);
    script::Class<DefaultTutorialManager>("MirelFramework.DefaultTutorialManager")
        .Base<MirelBaseModule>()
        .Base<ITutorialManager>();
}
