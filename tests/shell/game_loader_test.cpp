// The whole boot: the start scene from its first frame to the script entry's main, on the sample
// content with a test entry script, the fake platform SDK and the fake game server; then reload,
// life-cycle and exit.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/event/imirel_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "framework/log/flog.h"
#include "framework/perf/app_gui_info.h"
#include "framework/script/ijs_engine.h"
#include "framework/script/js_engine_config.h"
#include "platform/assets/pack_content.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/prefs.h"
#include "platform/engine/process_state.h"
#include "platform/engine/video_player.h"
#include "shell/game_loader.h"
#include "shell/mirel_nib.h"
#include "shell/res/nib_package_manager.h"
#include "shell/script/host_mem_cache.h"
#include "shell/start_scene.h"
#include "shell/states/start_js_state.h"
#include "tests/support/shell/fake_game_server.h"
#include "tests/support/shell/load_host.h"

namespace {

using MirelFramework::LifeCycleEventType;
using NibGame::GameLoadState;

const std::filesystem::path kContent = NIB_SAMPLE_CONTENT_DIR;

// Comes first in each answer of the server; the outer array holds this header and then an array
// with the results.
const std::string kHeader = R"({"ts":1,"errCode":0,"st":0})";
// An accepted answer with no urgent patch.
const std::string kAccepted =
    R"({"retCode":200,"gv":{"pname":"com.nib.test","minVersion":"1.0","maxVersion":"2.0","forceUpdateURL":""},)"
    R"("gUpdate":{"id":3,"pname":"com.nib.test","version":"9.8.7","resVersion":"1.0.0","patchCreateTime":1,)"
    R"("urgentResVersion":"","urgentPatchCreateTime":0},"urgentLevel":0})";

// The test's entry: logs what it sees and registers both callbacks.
const char* kGameScript = R"JS(
export function main(nib) {
    console.log("[test] main " + NibGame.HostMemCache.Get("loadingType") + " " + nib.Env.EnvName);
    nib.RegisterJsLifeCycleUpdate((dt) => console.log("[test] update"));
    nib.RegisterJsLifeCycleEvent((e) => console.log("[test] life " + e.Type));
    return { started: true };
}
)JS";

// Prepares everything the boot reads: packed content with a replaceable entry script, settings
// that point to the local server, and a log that the tests search. A test sets its preferences and
// the SDK first, then calls Boot, then runs frames until the script has got far enough.
class GameLoaderTest : public loadtest::LoadHostTest {
protected:
    GameLoaderTest() {
        // Started first, because its address goes into the settings further down.
        server.Start();
        server.SetAnswer(
            [](const std::string&, const std::string&) { return "[" + kHeader + ",[" + kAccepted + "]]"; });
        // The sample content, with the test's entry script, as the built-in package.
        std::filesystem::create_directories(dir / "content");
        // Works on a copy, so that replacing the script leaves the sample content alone.
        std::filesystem::copy(kContent / "Assets", dir / "content/Assets",
                              std::filesystem::copy_options::recursive);
        // Must come before the packing, which takes the files as they are at that moment.
        dir.Write("content/Assets/GameRes/Js/game.mjs", kGameScript);
        // Version 1.0.0 is what the reload test loads again and what the update check must report.
        assets::PackContent(dir / "content/Assets", dir / "streaming", "1.0.0");
        std::filesystem::copy_file(kContent / "Resources/btn_close.tex", resources_ / "btn_close.tex");
        const std::string url = server.Url("");
        UseSettings(false, url.substr(std::string("http://").size()));
        engine::Log::SetStderrSink(false);
        // The previous level was stored by the member initializer of oldLevel_ before this body
        // runs; the destructor puts it back.
        FLog::Level = FLog::LogLevel::Debug;
    }
    ~GameLoaderTest() override {
        // A test that has ended the loader itself leaves the scene empty, and then there is
        // nothing to destroy.
        if (scene.loaderObject) {
            engine::DestroyImmediate(scene.loaderObject.get());
        }
        scene = {};
        // Gives work put off to the next frame a chance to run while the server and the engine
        // state still exist.
        player.Step();
        engine::ResetProcessState();
        server.Stop();
        engine::Log::SetStderrSink(true);
        FLog::Level = oldLevel_;
    }

    void Boot() { scene = NibGame::BuildStartScene(); }
    // Replaces the test's entry script (before the boot).
    void UseScript(const std::string& script) {
        // Writing the file is not enough: the boot reads the packed copy, so the content is packed
        // again over the old package.
        dir.Write("content/Assets/GameRes/Js/game.mjs", script);
        assets::PackContent(dir / "content/Assets", dir / "streaming", "1.0.0");
    }
    // Runs frames until a log line contains text (transfers run on a worker, so in real time).
    void RunUntilLogged(const std::string& text) {
        // Limits the wait in real time, as a frame count would say nothing about a worker's
        // progress. The steady clock is not moved by changes of the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (!log.Contains(text) && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::yield();
        }
        // A fatal check in a helper leaves the helper alone; the calling test goes on and fails
        // further at its own checks.
        ASSERT_TRUE(log.Contains(text)) << "never logged: " << text;
    }
    // One engine frame, marked in the log so the order of script lines within frames shows.
    void Frame() {
        player.Step();
        // Written after the step, so the lines above a marker belong to that frame.
        engine::Log::Info("[frame]");
    }
    bool MainReturned() const {
        // There may be no state machine yet, and the cast gives null while another state is
        // current. Both count as not returned.
        auto* fsm = scene.loader->Fsm();
        auto* start = fsm ? dynamic_cast<NibGame::StartJSState*>(fsm->CurrentNode()) : nullptr;
        return start != nullptr && static_cast<bool>(start->Entry());
    }
    // Runs frames until main has returned (transfers run on a worker, so in real time).
    void RunToMain() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
        while (!MainReturned() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::yield();
        }
        ASSERT_TRUE(MainReturned()) << "main never returned";
    }
    // The log texts that start with prefix, in order.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            // Searching backwards from position 0 can match at the start alone, which makes this a
            // prefix test.
            if (entry.text.rfind(prefix, 0) == 0) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }
    // Does for the journal of calls what Lines does for the log.
    std::vector<std::string> JournalWith(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : journal.Lines()) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    nibtest::FakeGameServer server{{codectest::kNibSalt, 17, 201}};
    NibGame::StartScene scene;

private:
    FLog::LogLevel oldLevel_ = FLog::Level;
};

TEST_F(GameLoaderTest, AFirstLaunchRunsTheWholeRoadToMain) {
    // Answers the consent dialog the moment it is shown; a first launch has no stored consent to
    // go by.
    Sdk().onShowAuthDialog = [this] { sdk->AnswerConsent(1); };
    Boot();
    RunToMain();

    // The order is part of the check and is not numerical: steps 23 and 24 come between 11 and 12.
    EXPECT_EQ(sdk->LoadSteps(),
              (std::vector<std::string>{"3", "4", "5", "6", "7", "10", "11", "23", "24", "12", "16", "20"}));
    std::vector<std::string> entered;
    for (const auto& entry : log.Entries()) {
        const auto at = entry.text.find("[FSM] state=>[");
        if (at != std::string::npos && entry.text.find("[Enter]") != std::string::npos) {
            // The searched text is 14 characters long, so the search for the bracket starts inside
            // the state's name and skips the one that closes "[FSM]". The line "[FSM]
            // state=>[Init] [Enter]" is cut to "[FSM] state=>[Init]".
            entered.push_back(entry.text.substr(at, entry.text.find(']', at + 14) + 1 - at));
        }
    }
    EXPECT_EQ(entered, (std::vector<std::string>{"[FSM] state=>[Init]", "[FSM] state=>[LoadingPage]",
                                                 "[FSM] state=>[Privacy]", "[FSM] state=>[CheckUpdate]",
                                                 "[FSM] state=>[Updating]", "[FSM] state=>[StartJS]"}));
    // The whole boot sends a single request.
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(NibGame::HostMemCache::Get("loadingType", ""), "Startup");
    // The answer given in the dialog is stored, so that the next launch need not ask.
    EXPECT_EQ(engine::Prefs::GetInt("Privacy_Agree", 0), 1);
    EXPECT_TRUE(log.Contains("[test] main Startup Mirel"));

    // The script's update callback ran in the frame main returned in, after it, and runs every frame.
    const auto frameLines = [this] {
        // Keeps the script's lines and the frame markers, in log order, and drops everything else.
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.text.rfind("[test]", 0) == 0 || entry.text == "[frame]") {
                lines.push_back(entry.text);
            }
        }
        return lines;
    };
    Frame();
    auto lines = frameLines();
    auto main = std::find(lines.begin(), lines.end(), "[test] main Startup Mirel");
    ASSERT_NE(main, lines.end());
    // RunToMain stops after the frame in which main returned, and one more frame has run since.
    // The first update line therefore stands before the first marker, and the second frame adds
    // exactly one more.
    EXPECT_EQ(std::vector<std::string>(main + 1, lines.end()),
              (std::vector<std::string>{"[test] update", "[frame]", "[test] update", "[frame]"}));
    EXPECT_EQ(scene.loader->Fsm()->Status(), MirelFramework::FSMStatus::Complete)
        << "the machine ends one tick after main";
}

TEST_F(GameLoaderTest, ALaterLaunchChecksEarlyAndShowsNoDialog) {
    // Consent and region are both on record, so neither the dialog nor the region request has a
    // reason to appear.
    engine::Prefs::SetInt("Privacy_Agree", 1);
    engine::Prefs::SetInt("FetchUserRegionInfo_Legal", 16);
    Sdk();
    Boot();
    RunToMain();
    EXPECT_TRUE(sdk->dialogs.empty());
    // Consent is passed on twice during such a boot, with the same values each time.
    EXPECT_EQ(JournalWith("sdk SetConsent"),
              (std::vector<std::string>{"sdk SetConsent true false", "sdk SetConsent true false"}));
    EXPECT_TRUE(JournalWith("sdk FetchUserRegionInfo").empty());
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(GameLoaderTest, LifeCycleReachesTheScriptsAndExitComesBeforeTheModulesShutDown) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    RunToMain();
    // Sent from outside a frame, as the platform would; the script's handler prints the type of
    // each event as a number.
    engine::Player::Get().SendApplicationPause(true);
    engine::Player::Get().SendApplicationPause(false);
    Frame();
    NibGame::MirelNib* nib = scene.loader->Mirel();
    // Runs during the destruction below. If the script engine is still initialised then, scripts
    // can react to the exit before their runtime goes.
    nib->Event()->AddListener<MirelFramework::LifeCycleEvent>(
        MirelFramework::IMirelEvent::Listener<MirelFramework::LifeCycleEvent>(
            [nib](MirelFramework::LifeCycleEvent& e) {
                if (e.Type() == LifeCycleEventType::ApplicationExit) {
                    engine::Log::Info(nib->JsEngine()->IsInitialized() ? "[exit] modules up"
                                                                       : "[exit] modules down");
                }
            }));
    engine::DestroyImmediate(scene.loaderObject.get());
    // Keeps the fixture's destructor from destroying the loader a second time.
    scene = {};

    // The three numbers cover pause, resume and exit. Type 2 is the low-memory event of a later
    // test.
    EXPECT_TRUE(log.Contains("[test] life 0"));
    EXPECT_TRUE(log.Contains("[test] life 1"));
    EXPECT_TRUE(log.Contains("[test] life 3"));
    EXPECT_TRUE(log.Contains("[exit] modules up"));
}

TEST_F(GameLoaderTest, TheSampleContentShipsTheDebugHudThatShowsTheInfoLines) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    RunToMain();
    NibGame::MirelNib* nib = scene.loader->Mirel();
    // The line is split by tag: "[a]" and "[e]" go to the top label and "[b]" to the bottom one,
    // each part with its trailing space.
    nib->SetGUIInfoText(true, "[a]:1.0 [e]:qa [b]:x");
    const auto* info = nib->Env()->Root()->GetComponent<MirelFramework::AppGUIInfo>();
    ASSERT_NE(info, nullptr);
    const MirelFramework::DebugHUD* hud = info->Hud();
    ASSERT_NE(hud, nullptr) << "the HUD template did not load";
    // These are followed as pointers below, so a template without one of them must stop the test.
    ASSERT_TRUE(hud->topLabel && hud->bottomLabel && hud->tip);
    EXPECT_EQ(hud->topLabel->text(), "[a]:1.0 [e]:qa ");
    EXPECT_EQ(hud->bottomLabel->text(), "[b]:x ");
    EXPECT_EQ(hud->tip->color.a, 0.0f) << "the copy hint starts hidden";
    // A boot with the full template has nothing to report under this tag.
    EXPECT_FALSE(log.Contains("[AppGUIInfo]"));
}

TEST_F(GameLoaderTest, CallReloadRunsTheReloadRoadOneFrameLaterAndTheOldCallbacksGoInert) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    RunToMain();
    NibGame::MirelNib* nib = scene.loader->Mirel();
    // The scripts fetched the installed version as the one to reload to.
    NibGame::Res::NibPackageManager::GetPreloadPackage().LoadManifest("1.0.0", 5);
    Frame();
    // Removes the lines of the first boot, so that what is found below comes from the reload.
    log.Clear();

    // The call may come from a script, whose runtime the reload replaces, so the change of state
    // must wait for the next frame.
    nib->CallReload();
    EXPECT_FALSE(log.Contains("[FSM] state=>[ReloadLoadingPage]")) << "never within the call";
    Frame();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    // Frames go on until the new main has logged its line or the time is up; the checks below then
    // report what is missing.
    while (!log.Contains("[test] main Reload") && std::chrono::steady_clock::now() < deadline) {
        Frame();
    }
    EXPECT_TRUE(log.Contains("[FSM] state=>[ReloadLoadingPage] [Enter]"));
    EXPECT_TRUE(log.Contains("[test] main Reload Mirel"));
    EXPECT_EQ(NibGame::HostMemCache::Get("loadingType", ""), "Reload");
    // The one request is the startup's own; the reload must not add to it.
    EXPECT_EQ(server.Requests().size(), 1u) << "no second update check";
    // One runtime's callbacks only: each frame prints one update line.
    log.Clear();
    Frame();
    // Callbacks left over from the old runtime would make this two.
    EXPECT_EQ(log.Count(engine::LogKind::Info, "[test] update"), 1u);
}

TEST_F(GameLoaderTest, AReloadWhoseManifestStepFailsAtOnceStillTellsMainItIsAReload) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    RunToMain();
    log.Clear();
    // No version was fetched to reload to: the manifest step fails on entry and the scripts start
    // within the machine's start.
    scene.loader->Mirel()->CallReload();
    // Two frames are enough: the reload begins one frame after the call, and with the manifest
    // step failing at once nothing has to wait for a worker.
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains("[Updating] [State.UpdateManifest]"));
    EXPECT_TRUE(log.Contains("[test] main Reload Mirel"));
}

TEST_F(GameLoaderTest, AnAnswerNestedTooDeepIsAWrongAnswerAndTheScriptsStart) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    server.SetAnswer([](const std::string&, const std::string&) {
        // The brackets balance, so the text is well formed and its depth of 100000 is the sole
        // problem. A parser that recurses without a limit would exhaust the stack here.
        return "[" + kHeader + R"(,[{"retCode":200,"gv":)" + std::string(100000, '[') +
               std::string(100000, ']') + "}]]";
    });
    Sdk();
    Boot();
    RunToMain();
    EXPECT_EQ(log.Count(engine::LogKind::Warning, "CheckUpdate returned an answer of the wrong shape"), 1u);
    EXPECT_TRUE(log.Contains("[test] main Startup Mirel"));
    // Getting the fallback back shows that the rejected answer was not stored for the scripts.
    EXPECT_EQ(NibGame::HostMemCache::Get("checkUpdateResponse", "none"), "none");
}

TEST_F(GameLoaderTest, ContentUnderAFolderNameAUrlWouldEscapeStillSendsTheCheck) {
    // Holds spaces and "%41", which URL decoding turns into "A". A path pasted unescaped into a
    // URL would look for "my content 100A".
    const auto folder = dir / "my content 100%41";
    assets::PackContent(dir / "content/Assets", folder, "1.0.0");
    // Takes the place of the folder that the fixture packed, so the boot depends on this one.
    engine::Paths::SetStreamingAssetsPath(folder);
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    RunToMain();
    ASSERT_EQ(server.Requests().size(), 1u);
    // The version can be reported just when the package in the oddly named folder was found and
    // read.
    EXPECT_NE(server.Requests()[0].find(R"("resVersion":"1.0.0")"), std::string::npos);
}

TEST_F(GameLoaderTest, AnOddPreferenceEntryCostsOnlyThatEntry) {
    // A boolean stands between an integer and a string; the boolean is the entry that cannot be
    // kept.
    dir.Write("data/prefs.json", R"({"Privacy_Agree": 1, "old_switch": true, "player": "Ann"})");
    // Makes the preferences take in the file just written.
    engine::Prefs::Reload();
    Sdk();
    Boot();
    RunToMain();
    EXPECT_TRUE(sdk->dialogs.empty()) << "the consent on record was kept";
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "'old_switch'"));
    // Saving and loading again shows that the entries around the odd one survive on disk and not
    // just in memory.
    engine::Prefs::Save();
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("player"), "Ann");
    EXPECT_EQ(engine::Prefs::GetInt("Privacy_Agree"), 1);
}

TEST_F(GameLoaderTest, AFailedBuildSettingStopsTheBootAndDestructionIsSafe) {
    std::filesystem::remove(resources_ / "setting.json");
    // Makes the resource system notice that the file is gone.
    engine::Resources::Rescan();
    // The exception leaves the fixture's scene empty, so its destructor has no loader to destroy.
    EXPECT_THROW(NibGame::BuildStartScene(), engine::InvalidOperationError);
    EXPECT_TRUE(log.Contains(engine::LogKind::Exception, "\"setting\" is missing"));
    // A frame after the failed start must pass without trouble from anything half built.
    player.Step();
}

TEST_F(GameLoaderTest, TheLoadCostHooksSendTheAnalytics) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    Boot();
    // Calls the hook directly, which needs no real video. Booting is what installed it.
    engine::VideoPlayer::LoadCostHook("clip", 0.5f);
    auto it =
        std::find_if(sdk->dcs.begin(), sdk->dcs.end(), [](const auto& dc) { return dc.first == "analyse"; });
    ASSERT_NE(it, sdk->dcs.end());
    // Copied to a vector so that the comparison covers the order of the fields as well as their
    // content.
    const std::vector<std::pair<std::string, std::string>> fields(it->second.begin(), it->second.end());
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"category", "load_cost"},
                                                                        {"load_name", "clip"},
                                                                        {"load_cost_type", "2"},
                                                                        {"load_duration", "0.5"},
                                                                        {"load_duration_info", ""},
                                                                        {"is_first", "0"}}));
}

TEST_F(GameLoaderTest, AHeapNearItsBudgetReachesTheScriptsAsLowMemoryOnceThenRunsOut) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    auto config = engine::SceneObject::Create("JsEngineConfig");
    // Set before the boot, so that the script engine starts with this budget.
    config->AddComponent<MirelFramework::JsEngineConfig>()->heapBudgetMB = 64;
    // Each update keeps four blocks of 1 MiB reachable, so nothing can be collected and a 64 MiB
    // budget is used up after about 16 frames. The steps are small enough for the low-memory event
    // to come before the end.
    UseScript(R"JS(
export function main(nib) {
    const keep = [];
    nib.RegisterJsLifeCycleEvent((e) => console.log("[test] life " + e.Type));
    nib.RegisterJsLifeCycleUpdate(() => { for (let i = 0; i < 4; ++i) keep.push(new Uint8Array(1 << 20)); });
    return { started: true };
}
)JS");
    Boot();
    // Waits for the failure itself rather than for main, which returns long before.
    RunUntilLogged("[JSErr]out of memory");
    // Low memory reaches the scripts once, before the first out-of-memory report (a call that
    // keeps allocating may run out again before the test stops).
    std::vector<std::string> seen;
    for (const auto& entry : log.Entries()) {
        if (entry.text == "[test] life 2" || entry.text.rfind("[JSErr]out of memory", 0) == 0) {
            // Cuts the report at its first semicolon, leaving the start that is compared below; a
            // line without one is kept whole.
            seen.push_back(entry.text.substr(0, entry.text.find(';')));
        }
    }
    // The two entries read below must exist.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "[test] life 2");
    // The heap stays near its limit for several frames, but the event must not be repeated in
    // each.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "[test] life 2"), 1);
    EXPECT_NE(seen[1].find("[JSErr]out of memory: the script heap holds "), std::string::npos);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "; its budget is 64 MiB"));
    engine::DestroyImmediate(config.get());
}

// A script purging its own runtime, from main, a ticker and an HTTP answer: the call returns
// normally and the runtime goes at the start of the next frame.
class PurgeFromScriptTest : public GameLoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PurgeFromScriptTest, WaitsForTheNextFrame) {
    engine::Prefs::SetInt("Privacy_Agree", 1);
    Sdk();
    const std::string from = GetParam();
    // FROM and URL are placeholders filled in below. All three branches are in every script, and
    // the parameter decides which comparison holds. The ticker is stored on globalThis, so it
    // stays reachable after main returns.
    std::string script = R"JS(
export function main(nib) {
    const purge = () => {
        nib.JsEngine.PurgeEnv();
        console.log("[test] purge asked from FROM, initialized " + nib.JsEngine.IsInitialized);
    };
    if ("FROM" === "main") purge();
    if ("FROM" === "ticker") { globalThis.ticker = nib.TickMng.Create(); ticker.Bind(purge); }
    if ("FROM" === "http") {
        const request = nib.Http.Create("URL", MirelFramework.MirelHttpMethod.GET);
        request.onResp = purge;
        request.Send();
    }
    return { started: true };
}
)JS";
    // Ends because none of the parameters contains the searched word itself.
    for (auto at = script.find("FROM"); at != std::string::npos; at = script.find("FROM")) {
        script.replace(at, 4, from);
    }
    script.replace(script.find("URL"), 3, server.Url("/ping"));
    UseScript(script);
    Boot();
    // Waits for the purge line and not for main, since the ticker and the HTTP answer may come
    // later than main's return.
    RunUntilLogged("[test] purge asked from " + from);
    // Printed right after PurgeEnv returned: the engine still counts as initialised, so the script
    // could finish its call.
    EXPECT_TRUE(log.Contains("[test] purge asked from " + from + ", initialized true"));
    MirelFramework::IJsEngine* js = scene.loader->Mirel()->JsEngine();
    EXPECT_TRUE(js->IsInitialized()) << "not under the script's own call";
    // The purge put off by the script happens in this frame.
    Frame();
    EXPECT_FALSE(js->IsInitialized());
    EXPECT_EQ(js->JsEnv(), nullptr);
    // The application must also get through a frame without a script runtime.
    Frame();
}

// Each value must match a comparison in the script; any other would trigger no purge and run into
// the time limit.
INSTANTIATE_TEST_SUITE_P(Callers, PurgeFromScriptTest, ::testing::Values("main", "ticker", "http"));

} // namespace
