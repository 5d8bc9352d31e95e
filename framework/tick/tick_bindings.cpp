// Script access to tickers.

#include "framework/script/binding_anchors.h"
#include "framework/tick/ticker.h"
#include "platform/script/binding.h"

NIB_SCRIPT_BINDINGS(RegisterTickBindings) {
    using MirelFramework::Ticker;
    script::Class<Ticker>("MirelFramework.Ticker")
        .Method("OnTick", &Ticker::OnTick)
        .Method("Bind", [](Ticker& t, std::function<void(float)> callback) { t.Bind(std::move(callback)); })
        .Method("UnBind", &Ticker::UnBind)
        .Method("OnRelease", &Ticker::OnRelease)
        .Property("IsEnabled", &Ticker::IsEnabled)
        .Property("IsPause", &Ticker::IsPause, &Ticker::SetIsPause);
}

namespace MirelFramework::BindingAnchors {
void Tick() {}
} // namespace MirelFramework::BindingAnchors
