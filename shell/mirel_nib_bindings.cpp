// Script access to the application context: a script's main(nib) reaches every module through it.
// The bridge matches bound classes by their exact type, so each module property hands out the
// module as the class it is bound under.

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

namespace NibGame {
namespace {

template <class Concrete, class Interface> Concrete* As(Interface* module) {
    return dynamic_cast<Concrete*>(module);
}

} // namespace
} // namespace NibGame

NIB_SCRIPT_BINDINGS(RegisterMirelNibBindings) {
    using namespace MirelFramework;
    using NibGame::As;
    using NibGame::MirelNib;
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
        .Property("Event", [](MirelNib& n) { return As<DefaultEvent>(n.Event()); })
        .Property("Audio", [](MirelNib& n) { return As<Audio::Wwise::WwiseAudio>(n.Audio()); })
        .Property("Pool", [](MirelNib& n) { return As<DefaultPool>(n.Pool()); })
        .Property("Effect", [](MirelNib& n) { return As<DefaultEffect>(n.Effect()); })
        .Property("TickMng", [](MirelNib& n) { return As<DefaultTick>(n.TickMng()); })
        .Property("CurveMng", &MirelNib::CurveMng)
        .Property("Perf", [](MirelNib& n) { return As<DefaultPerf>(n.Perf()); })
        .Property("Http", [](MirelNib& n) { return As<DefaultHttp>(n.Http()); })
        .Property("JsEngine", [](MirelNib& n) { return As<JsEngine>(n.JsEngine()); })
        .Property("Res", [](MirelNib& n) { return As<YooAssetSupport::YooAssetRes>(n.Res()); })
        .Property("CameraMng", &MirelNib::CameraMng)
        .Property("CanvasMng", &MirelNib::CanvasMng)
        .Property("ActionManagerHolder", &MirelNib::ActionManagerHolder)
        .Property("TutorialManager",
                  [](MirelNib& n) { return As<DefaultTutorialManager>(n.TutorialManager()); })
        .Property("FrameMilliseconds", &MirelNib::FrameMilliseconds)
        .Field("OnLowMemory", &MirelNib::OnLowMemory)
        .StaticProperty("Instance", [] { return MirelNib::Instance; });
}
