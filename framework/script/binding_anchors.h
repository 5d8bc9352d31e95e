#pragma once
// The framework's script binding sources sit in files that nothing else references; the script
// host calls these empty functions so that every program hosting scripts links them.

namespace MirelFramework::BindingAnchors {

void Engine();
void JsEngine();
void Host();
void Pool();
void Event();
void Tick();
void Tutorial();
void Extension();
void WebSocket();
void Http();
void Res();
void ObjPool();
void Perf();

// Calls every anchor above.
inline void LinkAll() {
    Engine();
    JsEngine();
    Host();
    Pool();
    Event();
    Tick();
    Tutorial();
    Extension();
    WebSocket();
    Http();
    Res();
    ObjPool();
    Perf();
}

} // namespace MirelFramework::BindingAnchors
