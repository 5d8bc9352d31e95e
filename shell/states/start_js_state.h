#pragma once
// StartJSState: the last load state. It creates the script runtime (outside production with the
// loader's debugger port and wait flag), routes uncaught script errors to the platform crash report,
// fills the loading page's progress up to the start-up share, loads the entry module "game.mjs",
// calls its main with the application context, keeps the entry object main returns, connects the
// debug console to it and ends the machine. When the entry fails (no runtime, a module that does not
// load, no main export, main throwing) the reason is left in the context's ScriptEntryError. A
// reload builds a new state, so the entry starts empty again. Main thread only.

#include <memory>
#include <string>

#include "platform/script/value.h"
#include "shell/load/base_game_load_state.h"

namespace MirelFramework {
class IJsEngine;
}

namespace NibGame {

class InGameDebugCommnadSupport;

class StartJSState : public BaseGameLoadState {
public:
    // The entry module and the crash-report source tag of script errors.
    static constexpr const char* kEntryModule = "game.mjs";
    static constexpr const char* kCrashType = "TYPESCRIPT";

    // An error text cut at its first line break.
    struct ScriptError {
        std::string message;
        std::string stackTrace;
    };
    static ScriptError SplitScriptError(const std::string& text);
    // The runtime's uncaught-error handler: ignores an empty text; otherwise reports the message and
    // stack to the platform crash report and logs "[JSErr]" + the text.
    static void OnScriptException(const std::string& text);
    // The one-line reason of a failed entry from its error text: the message, and where it was
    // thrown when the text says ("Error: boom (main@game.mjs:2:11)").
    static std::string EntryErrorReason(const std::string& text);

    // The object main returned; empty until main ran (or when it returned nothing).
    const script::Object& Entry() const { return entry; }
    // The debug console's bridge to the entry; null until main ran.
    const std::shared_ptr<InGameDebugCommnadSupport>& Support() const { return support; }

protected:
    void OnEnter() override;

private:
    void RunMain(MirelFramework::IJsEngine& jsEngine);
    // The script-engine module of the context's application context, or of the default host.
    MirelFramework::IJsEngine* JsEngine() const;

    script::Object entry;
    std::shared_ptr<InGameDebugCommnadSupport> support;
};

} // namespace NibGame
