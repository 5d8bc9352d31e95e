// Script access to the tick module and its tickers: scripts ask the module for a ticker and bind
// a callback taking the frame's time step.

#include "framework/pool/iref.h"
#include "framework/tick/default_tick.h"
#include "framework/tick/ticker.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterTickBindings) {
    using MirelFramework::Ticker;
    script::Class<Ticker>("MirelFramework.Ticker")
        .Base<MirelFramework::IRef>()
        .Method("OnTick", &Ticker::OnTick)
        .Method("Bind", [](Ticker& t, std::function<void(float)> callback) { t.Bind(std::move(callback)); })
        .Method("UnBind", &Ticker::UnBind)
        .Method("OnRelease", &Ticker::OnRelease)
        .Property("IsEnabled", &Ticker::IsEnabled)
        .Property("IsPause", &Ticker::IsPause, &Ticker::SetIsPause);
    using namespace MirelFramework;
    script::Class<IMirelTick>("MirelFramework.IMirelTick")
        .Base<IMirelModule>()
        .Method("Create", &IMirelTick::Create);
    script::Class<DefaultTick>("MirelFramework.DefaultTick").Base<MirelBaseModule>().Base<IMirelTick>();
}
