// Script access to the application context: a script's main(nib) reaches every module through it,
// each as the class it is.

#include "framework/event/default_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "framework/http/default_http.h"
#include "framework/objpool/default_pool.h"
#include "framework/perf/default_perf.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/script/js_engine.h"
#include "framework/tick/default_tick.h"
#include "framework/tutorial/default_tutorial_manager.h"
#include "platform/script/binding.h"
#include "presentation/action/iaction_manager_holder.h"
#include "presentation/audio/wwise_audio.h"
#include "presentation/camera/icamera_manager.h"
#include "presentation/camera/icanvas_manager.h"
#include "presentation/curve/imirel_curve.h"
#include "presentation/effect/default_effect.h"
#include "shell/mirel_nib.h"

// Describes MirelNib to the script side. The quoted names are the ones scripts use, so changing
// one breaks the scripts that use it, while a C++ member can be renamed as long as its string
// stays.
NIB_SCRIPT_BINDINGS(RegisterMirelNibBindings) {
    using NibGame::MirelNib;
    // The module properties are given a getter and no setter, so scripts can reach a module but
    // are offered no way to replace it. FrameMilliseconds is a property too, yet it is measured
    // anew on each read. OnLowMemory is bound as a field because scripts fill it themselves.
    // ReloadFunction is not bound: scripts can trigger it through CallReload, but C++ code sets
    // it. Instance goes through a lambda that reads the static when called, so it gives the
    // current context, or null once that is destroyed, and not the value at registration.
    script::Class<MirelNib>("NibGame.MirelNib")
        .Method("RegisterJsLifeCycleEvent", &MirelNib::RegisterJsLifeCycleEvent)
        .Method("SetGUIInfoText", &MirelNib::SetGUIInfoText)
        .Method("CallReload", &MirelNib::CallReload)
        .Method("RegisterJsLifeCycleUpdate", &MirelNib::RegisterJsLifeCycleUpdate)
        .Method("ClearJsLifeCycleEvent", &MirelNib::ClearJsLifeCycleEvent)
        .Method("OnLifeCycle", &MirelNib::OnLifeCycle)
        .Method("Initialize", &MirelNib::Initialize)
        .Method("DoUpdate", &MirelNib::DoUpdate)
        .Property("Env", &MirelNib::Env)
        .Property("Event", &MirelNib::Event)
        .Property("Audio", &MirelNib::Audio)
        .Property("Pool", &MirelNib::Pool)
        .Property("Effect", &MirelNib::Effect)
        .Property("TickMng", &MirelNib::TickMng)
        .Property("CurveMng", &MirelNib::CurveMng)
        .Property("Perf", &MirelNib::Perf)
        .Property("Http", &MirelNib::Http)
        .Property("JsEngine", &MirelNib::JsEngine)
        .Property("Res", &MirelNib::Res)
        .Property("CameraMng", &MirelNib::CameraMng)
        .Property("CanvasMng", &MirelNib::CanvasMng)
        .Property("ActionManagerHolder", &MirelNib::ActionManagerHolder)
        .Property("TutorialManager", &MirelNib::TutorialManager)
        .Property("FrameMilliseconds", &MirelNib::FrameMilliseconds)
        .Field("OnLowMemory", &MirelNib::OnLowMemory)
        .StaticProperty("Instance", [] { return MirelNib::Instance; });
}
