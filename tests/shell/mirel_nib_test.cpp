/*
 * Checks the game context from the outside: what its constructor builds and reads, how lifecycle
 * events and frame updates reach native listeners and script callbacks, and when a log file is
 * opened. The fixture supplies the context either freshly constructed, optionally with its own
 * settings JSON, or already running. Some of the state is process-wide, such as
 * MirelNib::Instance, the resource hosts and the action manager of catalog 0. Tests that build
 * several contexts in a row therefore drop context_ before making the next one.
 */
#include "shell/mirel_nib.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/event/imirel_event.h"
#include "framework/event/life_cycle_event.h"
#include "framework/host/mirel_env.h"
#include "framework/http/imirel_http.h"
#include "framework/res/yoo_asset_res.h"
#include "framework/script/ijs_engine.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "presentation/action/default_action_manager_holder.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/mirel_action_managers.h"
#include "presentation/presentation_context.h"
#include "tests/support/shell/nib_context_fixture.h"

namespace {

using MirelFramework::IMirelEvent;
using MirelFramework::LifeCycleEvent;
using MirelFramework::LifeCycleEventType;
using NibGame::MirelNib;

class MirelNibTest : public nibtest::NibContextTest {};

// Names come back in the order in which the host stores its modules, so comparing the whole vector
// catches a reordering as well as a missing or extra module.
std::vector<std::string> ModuleNames(const MirelNib& nib) {
    std::vector<std::string> names;
    for (const auto& module : nib.Env()->Modules()) {
        names.push_back(module->ModuleName());
    }
    return names;
}

TEST_F(MirelNibTest, BuildsTheHostWithItsModulesInOrderAndBecomesInstance) {
    MirelNib& nib = MakeContext();
    EXPECT_EQ(MirelNib::Instance, &nib);
    EXPECT_EQ(nib.Env()->EnvName(), "Mirel");
    EXPECT_FALSE(nib.Env()->IsInitialized()) << "construction initialises nothing";
    const std::vector<std::string> expected = {
        "MirelEvent",    "MirelWwiseAudio", "MirelPool",           "MirelHttp",      "MirelEffect",
        "MirelTick",     "MirelCurve",      "YooAssetRes",         "CameraManager",  "CanvasManager",
        "MirelJsEngine", "MirelPerf",       "ActionManagerHolder", "TutorialManager"};
    EXPECT_EQ(ModuleNames(nib), expected);
    // The processor has to be registered by the constructor itself, since requests select it by
    // the name "nib" and no initialisation has run at this point.
    EXPECT_NE(nib.Http()->GetDataProcessor("nib"), nullptr);
    // Presentation code looks these two up through static accessors; they must yield the very
    // objects the context owns, not a second set.
    EXPECT_EQ(MirelFramework::PresentationContext::CameraMng(), nib.CameraMng());
    EXPECT_EQ(MirelFramework::PresentationContext::ActionManagerHolder(), nib.ActionManagerHolder());
}

TEST_F(MirelNibTest, EveryContextOfTheProcessStepsTheDefaultActionCatalog) {
    using MirelFramework::DefaultActionManagerHolder;
    // Fetched once before any context exists: the manager belongs to the process and outlives both
    // contexts of the loop, so the same pointer must turn up in each round.
    MirelFramework::MirelActionManager* catalog0 =
        MirelFramework::MirelActionManagers::Instance().GetByCatalog(0);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        MirelNib& nib = MakeContext();
        EXPECT_EQ(static_cast<DefaultActionManagerHolder*>(nib.ActionManagerHolder())->Manager(), catalog0);
        EXPECT_EQ(catalog0->Holder(), nib.ActionManagerHolder());
        // Destroying the context must detach its holder from the shared manager. Otherwise the
        // manager would keep a pointer to a dead holder, and the second round would start from
        // stale state.
        context_.reset();
        EXPECT_EQ(catalog0->Holder(), nullptr);
    }
}

TEST_F(MirelNibTest, ProductionContentHostsOnlyForStagingAndProduction) {
    // Only 50 and 100 select the production hosts. The neighbours 51 and 52 and the larger 200
    // show that the choice is an exact match and not a range or a threshold.
    const std::vector<std::pair<int, bool>> cases = {{50, true},  {100, true}, {0, false},
                                                     {51, false}, {52, false}, {200, false}};
    for (const auto& [env, prod] : cases) {
        MirelNib& nib = MakeContext(R"({"version":"1.0.0","env":)" + std::to_string(env) + "}");
        auto* res = dynamic_cast<MirelFramework::YooAssetSupport::YooAssetRes*>(nib.Res());
        ASSERT_NE(res, nullptr);
        EXPECT_EQ(res->UseProdCDN(), prod) << "env " << env;
        context_.reset();
    }
}

TEST_F(MirelNibTest, TheResourceModuleUsesTheUpdateHostsTheSettingsName) {
    using MirelFramework::YooAssetSupport::UpdateHosts;
    using MirelFramework::YooAssetSupport::YooAssetRes;
    // Only nonProduction is given, so productionMain must keep the built-in value of a default
    // UpdateHosts: the settings override host by host, not as a whole.
    MakeContext(R"({"version":"1.0.0","env":0,"updateHosts":{"nonProduction":"https://cdn.example.test"}})");
    EXPECT_EQ(YooAssetRes::Hosts().nonProduction, "https://cdn.example.test");
    EXPECT_EQ(YooAssetRes::Hosts().productionMain, UpdateHosts{}.productionMain);
    context_.reset();
    // Hosts() is static and still carries the override of the first context. Building a second one
    // from settings without updateHosts has to put the default back.
    MakeContext();
    EXPECT_EQ(YooAssetRes::Hosts().nonProduction, UpdateHosts{}.nonProduction);
}

TEST_F(MirelNibTest, MissingOrDamagedBuildSettingsStopTheConstruction) {
    dir_.Write("res/setting.json", R"({"version":"1.0.0"})");
    // Config is initialised while the file is still valid, so the exceptions below come from the
    // constructor reading the settings again.
    NibGame::Config::Init();
    std::filesystem::remove(dir_ / "res/setting.json");
    EXPECT_THROW(MirelNib{}, engine::IoError);
    // Well-formed JSON of the wrong shape, an array where an object is expected, counts as a
    // format error and not as an I/O error.
    dir_.Write("res/setting.json", "[1]");
    EXPECT_THROW(MirelNib{}, engine::FormatError);
}

TEST_F(MirelNibTest, LifeCycleReachesListenersAtOnceAndTheLatestScriptCallbackOnce) {
    MirelNib& nib = MakeRunningContext();
    std::vector<LifeCycleEventType> other;
    nib.Event()->AddListener<LifeCycleEvent>(
        IMirelEvent::Listener<LifeCycleEvent>([&](LifeCycleEvent& e) { other.push_back(e.Type()); }));

    // No DoUpdate runs between sending and checking, so the listener must have been called inside
    // OnLifeCycle and not from a queue.
    nib.OnLifeCycle(LifeCycleEventType::ApplicationLowMem);
    EXPECT_EQ(other, std::vector<LifeCycleEventType>{LifeCycleEventType::ApplicationLowMem});

    int first = 0;
    std::vector<LifeCycleEventType> second;
    nib.RegisterJsLifeCycleEvent([&](LifeCycleEvent*) { ++first; });
    // The second registration replaces the first, so first stays at 0 through the pause and resume
    // below.
    nib.RegisterJsLifeCycleEvent([&](LifeCycleEvent* e) { second.push_back(e->Type()); });
    nib.OnLifeCycle(LifeCycleEventType::ApplicationPause);
    nib.OnLifeCycle(LifeCycleEventType::ApplicationResume);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, (std::vector<LifeCycleEventType>{LifeCycleEventType::ApplicationPause,
                                                       LifeCycleEventType::ApplicationResume}))
        << "one forwarder on the bus, however often the callback is registered";

    nib.ClearJsLifeCycleEvent();
    nib.OnLifeCycle(LifeCycleEventType::ApplicationExit);
    EXPECT_EQ(second.size(), 2u);
    // The native listener saw low memory, pause, resume and exit, four in all: clearing the script
    // callback leaves the other listeners on the bus.
    EXPECT_EQ(other.size(), 4u);
}

TEST_F(MirelNibTest, DoUpdateTicksTheHostThenTheScriptsWithTheFrameTime) {
    nibtest::ManualClock clock;
    MirelNib& nib = MakeRunningContext();
    std::vector<float> times;
    std::int32_t frameMs = -1;
    nib.RegisterJsLifeCycleUpdate([&](float t) {
        times.push_back(t);
        // Moving the clock inside the callback makes time pass in the middle of the frame: 0.007 s
        // after DoUpdate began, FrameMilliseconds must answer 7, whatever frame time was passed
        // in.
        clock.Advance(0.007);
        frameMs = nib.FrameMilliseconds();
    });
    // Frames are compared with this starting count because a running context may already have
    // stepped some.
    const auto before = nib.Env()->Frame();
    nib.DoUpdate(0.25f);
    EXPECT_EQ(nib.Env()->Frame(), before + 1);
    EXPECT_EQ(times, std::vector<float>{0.25f});
    EXPECT_EQ(frameMs, 7) << "milliseconds since this frame's DoUpdate began";

    // Despite its name, this call drops the update callback too: times stays at one entry while
    // the frame count goes on rising.
    nib.ClearJsLifeCycleEvent();
    nib.DoUpdate(0.25f);
    EXPECT_EQ(nib.Env()->Frame(), before + 2) << "the host still runs";
    EXPECT_EQ(times.size(), 1u);
}

TEST_F(MirelNibTest, CallReloadRunsTheReloadFunctionWhenSet) {
    MirelNib& nib = MakeContext();
    nib.CallReload(); // nothing set: nothing happens
    int reloads = 0;
    nib.ReloadFunction = [&] { ++reloads; };
    nib.CallReload();
    EXPECT_EQ(reloads, 1);
}

TEST_F(MirelNibTest, NonCheatBuildOpensNoLogFile) {
    MirelNib& nib = MakeContext(R"({"version":"1.0.0","isCheat":false})");
    EXPECT_TRUE(nib.LogFilePath().empty());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data/logs"));
}

TEST_F(MirelNibTest, CheatBuildWritesEveryLogLineAndNeverOverwritesAnEarlierFile) {
    const std::string cheat = R"({"version":"1.0.0","isCheat":true})";
    MirelNib& first = MakeContext(cheat);
    const std::filesystem::path firstPath = first.LogFilePath();
    ASSERT_FALSE(firstPath.empty());
    EXPECT_EQ(firstPath.parent_path(), dir_ / "data/logs");
    // The name is made of two-digit groups with an optional counter, for example
    // 03-14_09-26-53.log or 03-14_09-26-53_1.log. The counter leaves room for a second file when
    // the plain name is taken.
    EXPECT_TRUE(std::regex_match(firstPath.filename().string(),
                                 std::regex(R"(\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?\.log)")));
    engine::Log::Warning("first line");
    engine::Log::Info("second line");

    // A second context in the same second gets a file of its own.
    auto second = std::make_unique<MirelNib>();
    // The first context is still alive here, so sharing a path would mean two writers on one file.
    EXPECT_NE(second->LogFilePath(), firstPath.string());
    second.reset();

    std::ifstream in(firstPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is read while its context is still open, so lines must get there without waiting
    // for a close. The two messages have to be adjacent, each ended by a newline, with nothing put
    // between them.
    EXPECT_NE(text.find("first line\nsecond line\n"), std::string::npos) << text;
}

} // namespace
