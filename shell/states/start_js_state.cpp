/*
 * Everything happens inside OnEnter, which prepares the engine and then hands over to RunMain for
 * the module load and the call of main. Two error handlers take turns on the runtime: the static
 * one only reports, while the one RunMain installs for its own duration also picks out the entry's
 * first error. The machine ends on every path, even without an engine, so whoever reads the
 * outcome has to look at ScriptEntryError.
 */
#include "shell/states/start_js_state.h"

#include "devtools/in_game_debug_command_support.h"
#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/script/ijs_engine.h"
#include "platform/engine/log.h"
#include "sdk/api/sdk_client.h"
#include "shell/config/config.h"
#include "shell/default_host_module.h"
#include "shell/load/game_load_settings.h"
#include "shell/loading/loading_page.h"
#include "shell/mirel_nib.h"
#include "shell/sdk/sdk_manager.h"

namespace NibGame {

StartJSState::ScriptError StartJSState::SplitScriptError(const std::string& text) {
    const auto lineBreak = text.find('\n');
    // A one-line text is all message, with an empty stack.
    if (lineBreak == std::string::npos) {
        return {text, ""};
    }
    return {text.substr(0, lineBreak), text.substr(lineBreak + 1)};
}

void StartJSState::OnScriptException(const std::string& text) {
    if (text.empty()) {
        return;
    }
    const ScriptError error = SplitScriptError(text);
    WySdk::Api::SdkClient::Instance().SaveCrashInfo(error.message, error.stackTrace, kCrashType);
    FLog::E("[JSErr]" + text);
}

MirelFramework::IJsEngine* StartJSState::JsEngine() const {
    return context().Mirel != nullptr ? context().Mirel->JsEngine()
                                      : DefaultHostModule<MirelFramework::IJsEngine>();
}

void StartJSState::OnEnter() {
    MirelFramework::IJsEngine* jsEngine = JsEngine();
    if (jsEngine == nullptr) {
        FLog::E("[StartJS] there is no script engine; the scripts do not start");
        context().ScriptEntryError = "there is no script engine";
        ExitFSM();
        return;
    }
    // Both settings go in before InitEnv, because a debugger port or wait flag has to be known
    // when the runtime starts.
    if (Config::Env() != RunningEnv::PROD) {
        jsEngine->SetDebugPort(context().DebugPort);
        jsEngine->SetIsWaitDebugger(context().WaitingDebug);
    }
    jsEngine->InitEnv();
    script::Runtime* runtime = jsEngine->JsEnv();
    if (runtime != nullptr) {
        runtime->SetErrorHandler(&StartJSState::OnScriptException);
    } else {
        // The engine has logged why.
        context().ScriptEntryError = "the script engine could not start";
    }
    if (LoadingPage* page = context().LoadingPage()) {
        page->SetProgress(GameLoadSettings::Instance()->progress_in_app);
    }
    RunMain(*jsEngine);
    ExitFSM();
}

std::string StartJSState::EntryErrorReason(const std::string& text) {
    const ScriptError error = SplitScriptError(text);
    std::string where = error.stackTrace.substr(0, error.stackTrace.find('\n'));
    if (!where.empty() && where.front() == '@') {
        where.erase(0, 1); // top-level code has no function name
    }
    return where.empty() ? error.message : error.message + " (" + where + ")";
}

void StartJSState::RunMain(MirelFramework::IJsEngine& jsEngine) {
    engine::Assert(!entry, "[Main] Javascript is already loaded~");
    support = InGameDebugCommnadSupport::MakeCurrent(&jsEngine);

    // An error reported while no script call is on the stack is the entry's own: a compile error,
    // a throw at top level or out of main. Errors of callbacks that main's natives call are not.
    script::Runtime* runtime = jsEngine.JsEnv();
    std::string entryError;
    if (runtime != nullptr) {
        runtime->SetErrorHandler([runtime, &entryError](const std::string& text) {
            OnScriptException(text);
            // The first entry error wins, since later ones may be mere consequences of it.
            if (entryError.empty() && !runtime->InScriptCall()) {
                entryError = EntryErrorReason(text);
            }
        });
    }

    const auto watch = MirelFramework::MirelStopwatch::Get("JsStartup");
    watch->Restart();
    auto main = jsEngine.LoadModule<script::Function<script::Object(MirelNib*)>>(kEntryModule, "main");
    watch->Step([] { return std::string("load ") + kEntryModule; }).Stop();
    // A compile or top-level error has already filled entryError through the handler, so this
    // vaguer reason is used only when main is missing and nothing was reported.
    if (!main && entryError.empty() && runtime != nullptr) {
        entryError = std::string(kEntryModule) + " has no export main";
        FLog::E(entryError);
    }

    SDKManager::DCLoadStep(GameLoadSettings::Instance()->dc_start_js);
    // Without main the entry is an empty object, and Setup still receives it.
    entry = main ? main(context().Mirel) : script::Object();
    support->Setup(entry);

    // The handler above holds a reference to the local entryError and must be replaced before this
    // method returns. The pointer comparison skips a runtime that is no longer the engine's
    // current one.
    if (runtime != nullptr && jsEngine.JsEnv() == runtime) {
        runtime->SetErrorHandler(&StartJSState::OnScriptException);
    }
    // A reason set earlier by OnEnter, such as an engine that could not start, is kept.
    if (!entryError.empty() && context().ScriptEntryError.empty()) {
        context().ScriptEntryError = entryError;
    }
}

} // namespace NibGame
