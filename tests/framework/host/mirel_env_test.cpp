/*
 * Checks the host's module lifecycle, its static registry and its log wrapper by running real
 * hosts on a stepped player. Modules append their name and event to a vector owned by the fixture,
 * so a test compares the order of calls as a list of strings. Initialize enters a host in
 * MirelEnvs, which is static state shared between tests. Time has two separate sources: env.Update
 * drives the modules, while player.Step drives deferred destruction and the delayed start-up
 * check, and neither triggers the other.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/host/mirel_base_module.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "framework/host/mirel_envs.h"
#include "framework/host/mirel_log.h"
#include "framework/log/flog.h"
#include "platform/engine/errors.h"
#include "tests/support/engine/stepped_player.h"

namespace {

using engine::LogKind;
using engine::SceneObject;
using MirelFramework::IMirelModule;
using MirelFramework::MirelBaseModule;
using MirelFramework::MirelEnv;
using MirelFramework::MirelEnvs;

// Two unrelated interfaces serve as registration keys. The virtual base gives a class that
// implements both a single IMirelModule part, so its conversion to IMirelModule stays unambiguous.
class IThing : public virtual IMirelModule {};
class IOther : public virtual IMirelModule {};

// Records the host's calls into a shared trace.
class TraceModule : public MirelBaseModule, public IThing, public IOther {
public:
    // The trace is kept as a pointer, so the vector must outlive the module.
    TraceModule(std::string name, std::vector<std::string>& trace, bool autoLoad = true)
        : name_(std::move(name)), trace_(&trace) {
        // Set during construction, so the flag is in place before the host's Initialize decides
        // which modules to load.
        SetAutoLoad(autoLoad);
    }
    std::string ModuleName() const override { return name_; }
    void OnInitialize(MirelEnv* env) override {
        MirelBaseModule::OnInitialize(env);
        trace_->push_back(name_ + ".init root=" + (env->Root() ? env->Root()->Name() : "null"));
    }
    int loads = 0;
    float lastDelta = 0;
    // Holds IsShutDown() as read from inside OnShutdown, which tells whether the base class sets
    // the flag before or after it calls the hook.
    bool shutDownInsideShutdown = false;
    std::function<void()> onUpdate;

protected:
    void OnLoad() override {
        ++loads;
        trace_->push_back(name_ + ".load");
    }
    void OnUpdate(float dt) override {
        lastDelta = dt;
        trace_->push_back(name_ + ".update");
        // Calling an empty std::function throws std::bad_function_call, and most tests leave this
        // one unset.
        if (onUpdate) {
            onUpdate();
        }
    }
    void OnShutdown() override {
        shutDownInsideShutdown = IsShutDown();
        trace_->push_back(name_ + ".shutdown");
    }

private:
    std::string name_;
    std::vector<std::string>* trace_;
};

class MirelEnvTest : public nibtest::PlayerTest {
protected:
    void TearDown() override {
        // Both values are static and would leak into the next test: Shutdown leaves defaultEnv
        // set, and the log test changes the level.
        MirelEnvs::defaultEnv = nullptr;
        FLog::Level = FLog::LogLevel::Debug;
    }
    std::vector<std::string> trace;
};

TEST_F(MirelEnvTest, LifecycleRunsInRegistrationOrder) {
    MirelEnv env("Mirel");
    auto a = env.AddModule<IThing>(std::make_shared<TraceModule>("A", trace));
    auto b = env.AddModule<IOther>(std::make_shared<TraceModule>("B", trace));
    auto root = SceneObject::Create("whatever");
    env.Initialize(root.get());

    // Both modules are initialised before either is loaded, so OnLoad may count on the other
    // modules' OnInitialize having run. The root already carries the host's name at that point,
    // not the "whatever" it was created with.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"A.init root=Mirel", "B.init root=Mirel", "A.load", "B.load"}));
    EXPECT_EQ(MirelEnvs::Get("Mirel"), &env);
    EXPECT_EQ(MirelEnvs::defaultEnv, &env);
    EXPECT_TRUE(log.Contains(LogKind::Info, "[i] [MirelEnvs] default env registered \n\n"));
    ASSERT_NE(env.Behaviour(), nullptr);
    EXPECT_EQ(root->GetComponent<MirelFramework::MirelRoot>(), env.Behaviour());

    trace.clear();
    env.Update(0.25f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.update", "B.update"}));
    EXPECT_FLOAT_EQ(static_cast<TraceModule*>(a.get())->lastDelta, 0.25f);

    trace.clear();
    // The local root handle is still held below, so it cannot show the destruction. The Ref can:
    // it turns false once the engine has destroyed the object.
    engine::Ref<SceneObject> rootRef(root);
    env.Shutdown();
    EXPECT_EQ(trace, (std::vector<std::string>{"A.shutdown", "B.shutdown"}));
    // The flag is already set when the hook runs.
    EXPECT_TRUE(static_cast<TraceModule*>(b.get())->shutDownInsideShutdown);
    // Shutdown removes the entry under the host's name and drops the modules, but leaves the
    // default host, Instance and the initialised state alone.
    EXPECT_EQ(MirelEnvs::Get("Mirel"), nullptr);
    EXPECT_EQ(MirelEnvs::defaultEnv, &env) << "the default host is left as it was";
    EXPECT_EQ(MirelEnv::Instance, &env);
    EXPECT_TRUE(env.IsInitialized());
    EXPECT_EQ(env.GetModule<IThing>(), nullptr);
    EXPECT_TRUE(rootRef) << "destroyed at the end of the frame";
    player.Step(0.1);
    EXPECT_FALSE(rootRef);
    trace.clear();
    env.Update(0.1f);
    EXPECT_TRUE(trace.empty());
    // One update before Shutdown and one after it make 2: the counter goes on even when no module
    // is left to call.
    EXPECT_EQ(env.Frame(), 2);
}

TEST_F(MirelEnvTest, ModulesAreKeyedByTheRegisteredTypeOnly) {
    MirelEnv env("x");
    auto first = std::make_shared<TraceModule>("A", trace);
    auto second = std::make_shared<TraceModule>("B", trace);
    // AddModule returns the module that holds the key afterwards, so a caller can compare the
    // result with its argument to learn whether its own module was taken.
    EXPECT_EQ(env.AddModule<IThing>(first), first);
    EXPECT_EQ(env.AddModule<IThing>(second), first) << "the second under one type is ignored";
    EXPECT_EQ(env.Modules().size(), 1u);
    EXPECT_EQ(env.GetModule<IThing>(), first.get());
    // The lookup goes by the exact type given to AddModule and does not search by cast: the stored
    // object is also a TraceModule and an IOther, yet neither key finds it.
    EXPECT_EQ(env.GetModule<TraceModule>(), nullptr) << "not registered under its concrete type";
    EXPECT_EQ(env.GetModule<IOther>(), nullptr);
}

TEST_F(MirelEnvTest, NonAutoModuleIsInitialisedButLoadedOnlyOnDemand) {
    MirelEnv env("x");
    auto lazy = std::make_shared<TraceModule>("Lazy", trace, false);
    env.AddModule<IThing>(lazy);
    env.Initialize(SceneObject::Create("r").get());
    EXPECT_EQ(lazy->loads, 0);
    EXPECT_TRUE(log.Contains(LogKind::Info, "[d] [Lazy] [AutoLoad]=>[false] \n\n"));
    // Load can be repeated: the second call finds the module loaded and does not run OnLoad again,
    // so the count stays at 1.
    lazy->Load();
    lazy->Load();
    EXPECT_EQ(lazy->loads, 1);
    EXPECT_TRUE(lazy->IsLoaded());
}

TEST_F(MirelEnvTest, DefaultHostIsTheOneNamedMirel) {
    MirelEnv other("Other");
    other.Initialize(SceneObject::Create("r1").get());
    // Being the first host is not enough to become the default; the name decides.
    EXPECT_EQ(MirelEnvs::defaultEnv, nullptr);
    MirelEnv mirel("Mirel");
    mirel.Initialize(SceneObject::Create("r2").get());
    EXPECT_EQ(MirelEnvs::defaultEnv, &mirel);
    EXPECT_EQ(MirelEnvs::Get("Other"), &other);
}

TEST_F(MirelEnvTest, SecondHostNamedMirelAssertsBecomesDefaultThenFails) {
    MirelEnv first("Mirel");
    first.Initialize(SceneObject::Create("r1").get());
    MirelEnv second("Mirel");
    // The state checked below shows how far Initialize gets with a duplicate name: the assertion
    // is logged and the default host is replaced, then the exception leaves the registry entry
    // with the first host.
    EXPECT_THROW(second.Initialize(SceneObject::Create("r2").get()), engine::ArgumentError);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "[MirelEnvs] Env with name Mirel already added"));
    EXPECT_EQ(MirelEnvs::defaultEnv, &second);
    EXPECT_EQ(MirelEnvs::Get("Mirel"), &first);
}

TEST_F(MirelEnvTest, StartupCheckReportsWhenNoUpdateRanWithinHalfASecond) {
    {
        MirelEnv idle("idle");
        idle.Update(0.1f); // before Initialize: counted, then reset by it
        idle.Initialize(SceneObject::Create("r1").get());
        // Five steps of 0.1 s reach the half second at which the check runs.
        player.Step(0.1, 5);
        EXPECT_EQ(log.Count(LogKind::Assert, "MirelEnv.Update was not called"), 1u);
        player.Step(0.1, 10);
        EXPECT_EQ(log.Count(LogKind::Assert, "MirelEnv.Update was not called"), 1u) << "checks once";
    }
    // The idle host's message would otherwise satisfy the search at the end of this test.
    log.Clear();
    MirelEnv busy("busy");
    busy.Initialize(SceneObject::Create("r2").get());
    // Each update comes before its step, so the count is above zero when the check runs. Six steps
    // make 0.6 s, which is past the check.
    for (int i = 0; i < 6; ++i) {
        busy.Update(0.1f);
        player.Step(0.1);
    }
    EXPECT_FALSE(log.Contains("MirelEnv.Update was not called"));
}

TEST_F(MirelEnvTest, MisuseIsReportedAndTheCallGoesOn) {
    MirelEnv env("x");
    EXPECT_EQ(env.Root(), nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "env is not initialized"));

    // A null root is logged and changes nothing, so the proper Initialize below still works.
    env.Initialize(nullptr);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "root can't be null"));
    EXPECT_FALSE(env.IsInitialized()) << "left uninitialised";

    env.Initialize(SceneObject::Create("r").get());
    auto late = std::make_shared<TraceModule>("Late", trace);
    env.AddModule<IThing>(late);
    EXPECT_TRUE(log.Contains(LogKind::Assert, "env is already initialized"));
    env.Update(0.1f);
    // The trace has neither Late.init nor Late.load, because the host runs those steps only within
    // Initialize. A module that needs them must be added earlier.
    EXPECT_EQ(trace, (std::vector<std::string>{"Late.update"})) << "registered, updated, never initialised";
}

TEST_F(MirelEnvTest, ModuleAddedDuringUpdateIsUpdatedFromTheNextPass) {
    MirelEnv env("x");
    auto a = std::make_shared<TraceModule>("A", trace);
    env.AddModule<IThing>(a);
    env.Initialize(SceneObject::Create("r").get());
    bool added = false;
    a->onUpdate = [&] {
        // std::exchange returns the old value, so only the first update adds B; the second one
        // finds true and skips the call.
        if (!std::exchange(added, true)) {
            env.AddModule<IOther>(std::make_shared<TraceModule>("B", trace));
        }
    };
    trace.clear();
    env.Update(0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"A.update"}));
    env.Update(0.1f);
    // The trace is not cleared between the passes, so the first entry is still the one from the
    // pass that added B.
    EXPECT_EQ(trace, (std::vector<std::string>{"A.update", "A.update", "B.update"}));
}

TEST_F(MirelEnvTest, DestroyedHostLeavesNothingDangling) {
    {
        MirelEnv env("Mirel");
        env.Initialize(SceneObject::Create("r").get());
        ASSERT_EQ(MirelEnvs::defaultEnv, &env);
    }
    // Unlike Shutdown, the destructor also clears Instance and the default host, which would
    // otherwise point to a dead object. No explicit Shutdown is needed for this.
    EXPECT_EQ(MirelEnv::Instance, nullptr);
    EXPECT_EQ(MirelEnvs::defaultEnv, nullptr);
    EXPECT_EQ(MirelEnvs::Get("Mirel"), nullptr);
    player.Step(0.1, 6); // the start-up check of the gone host must not run
    EXPECT_FALSE(log.Contains("MirelEnv.Update was not called"));
}

TEST_F(MirelEnvTest, DummyBehaviourCallsItsCallbackWithTheFrameDelta) {
    auto obj = SceneObject::Create("d");
    auto* dummy = obj->AddComponent<MirelFramework::DummyBehaviour>();
    player.Step(0.1); // no callback: nothing happens
    std::vector<float> deltas;
    dummy->Init([&deltas](float dt) { deltas.push_back(dt); });
    player.Step(0.2);
    // Only the 0.2 s step is recorded, since the 0.1 s step came before Init.
    EXPECT_EQ(deltas, (std::vector<float>{0.2f}));
}

TEST_F(MirelEnvTest, MirelLogPrefixesWithoutFormatting) {
    // With the level at Error, the info and warning lines below still arrive, so MirelLog is not
    // subject to this filter.
    FLog::Level = FLog::LogLevel::Error;
    MirelFramework::MirelLog::i("a {0}");
    MirelFramework::MirelLog::w("b");
    MirelFramework::MirelLog::e("c");
    EXPECT_TRUE(log.Contains(LogKind::Info, "[Mirel] a {0}"));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[Mirel] b"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "[Mirel] c"));
}

} // namespace
