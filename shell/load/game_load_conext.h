#pragma once
// GameLoadConext (spelled so): what the load state machine's states share: the application
// context, the loader, the debugger settings, and the update check's answer and accepted result.
// One object is shared by the machine and all its states (held by std::shared_ptr). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/ref.h"
#include "shell/update/check_update_messages.h"

namespace MirelFramework {
class IMirelHttp;
class IMirelRes;
class IMirelTick;
} // namespace MirelFramework

namespace NibGame {

class GameLoader;
class LoadingPage;
class MirelNib;

// The raw answer of the update-check request, as its callback saw it.
struct CheckUpdateReply {
    // The request has finished (answered, failed or timed out).
    bool received = false;
    // The answer was an HTTP success and unframed cleanly.
    bool httpOk = false;
    // The unframed answer text; empty when there is none.
    std::string body;
    // What went wrong when httpOk is false; empty otherwise.
    std::string error;
};

class GameLoadConext {
public:
    // The application context; null in hosts built without one.
    MirelNib* Mirel = nullptr;
    // The loader component.
    engine::Ref<GameLoader> Loader;
    // The loader's script-debugger port and wait flag.
    std::int32_t DebugPort = 0;
    bool WaitingDebug = false;
    // The accepted update-check result; none until one is accepted.
    std::optional<CheckUpdateResult> UpdateResult;
    // The whole answer text of the accepted update check.
    std::string UpdateResultJson;
    // The update-check request's raw answer; not received at construction.
    CheckUpdateReply CheckUpdateResponse;
    // Why the script start could not run the entry's main (the reason of its first error); empty
    // while it has not failed.
    std::string ScriptEntryError;

    // The current loading-page view; null while none exists.
    NibGame::LoadingPage* LoadingPage() const;

    // The modules the load states use: those of Mirel, or of the default host when Mirel is null.
    // Null when the host lacks the module.
    MirelFramework::IMirelHttp* Http() const;
    MirelFramework::IMirelTick* TickMng() const;
    MirelFramework::IMirelRes* Res() const;
};

} // namespace NibGame
