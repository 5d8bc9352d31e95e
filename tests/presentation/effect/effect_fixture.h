/*
 * The fixture's constructor wires a host so that an effect run by path takes its instance from a
 * pool of clones of one template. Modules are added before the host is initialised, and the pool
 * module is fetched before AddPool, which needs its root. Tests then drive time with Pass and look
 * through an effect state at the component behind it. The test component and the recording rule
 * only note what is asked of them, so assertions can read plain counters and strings.
 */
#pragma once
// A host with the pool and effect modules, a pooled effect template carrying a small test
// effect component, and the reference pools reset around each test.

#include <memory>
#include <string>
#include <vector>

#include "framework/host/mirel_env.h"
#include "framework/objpool/default_pool.h"
#include "framework/objpool/scene_object_pool.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/base_effect.h"
#include "presentation/effect/default_effect.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/ieffect_rule.h"
#include "tests/support/engine/stepped_player.h"

namespace nibtest {

// Counts what the module asks of it; its own duration is set on the template.
class TestEffect : public engine::CloneableComponent<TestEffect, MirelFramework::BaseEffect> {
public:
    // Nothing but Stop clears playing, so this effect never ends by itself.
    void Play() override {
        ++plays;
        playing = true;
    }
    void OnDetach() override { ++detaches; }
    void Stop() override {
        ++stops;
        playing = false;
    }
    bool IsPlaying() const override { return playing; }
    engine::Transform* View() override { return &GetTransform(); }
    float Duration() const override { return ownDuration; }

    float ownDuration = -1.0f;
    int plays = 0;
    int detaches = 0;
    int stops = 0;
    bool playing = false;
};

// Records every Apply and Reset as "<name>+" or "<name>-".
class RecordingRule : public MirelFramework::IEffectRule {
public:
    RecordingRule(std::string name, std::vector<std::string>* calls)
        : name_(std::move(name)), calls_(calls) {}
    std::string Name() const override { return name_; }
    void Apply(MirelFramework::BaseEffect&) override { calls_->push_back(name_ + "+"); }
    void Reset(MirelFramework::BaseEffect&) override { calls_->push_back(name_ + "-"); }

private:
    std::string name_;
    // Borrowed: the vector has to outlive the last Apply or Reset of this rule.
    std::vector<std::string>* calls_;
};

class EffectTest : public PlayerTest {
protected:
    static constexpr const char* kFx = "Assets/Fx/Spark.prefab";

    // Done in the constructor and not in SetUp, so a derived fixture can override SetUp and still
    // find the host ready.
    EffectTest() {
        env.AddModule<MirelFramework::IMirelPool>(std::make_shared<MirelFramework::DefaultPool>());
        module = std::make_shared<MirelFramework::DefaultEffect>();
        env.AddModule<MirelFramework::IMirelEffect>(module);
        hostRoot = engine::SceneObject::Create("host");
        env.Initialize(hostRoot.get());
        pools = env.GetModule<MirelFramework::IMirelPool>();
        proto = engine::SceneObject::Create("Spark");
        proto->AddComponent<TestEffect>();
        proto->SetActive(false);
        pool = AddPool(kFx, proto);
    }
    // Runs before the members are destroyed, so the host shuts down while its root object,
    // template and pool still exist.
    ~EffectTest() override { env.Shutdown(); }

    std::shared_ptr<MirelFramework::SceneObjectPool> AddPool(const std::string& path,
                                                             std::shared_ptr<engine::SceneObject> from) {
        // The new pool hangs under the pool module's root and is found later by path, here kFx for
        // the default one.
        auto made = std::make_shared<MirelFramework::SceneObjectPool>(path, std::move(from), pools->Root());
        pools->RegisterPool(made);
        return made;
    }
    // One module pass of dt seconds.
    void Pass(float dt = 0.5f) { env.Update(dt); }
    static TestEffect* EffectOf(const std::shared_ptr<MirelFramework::IEffectState>& state) {
        // Gives null when the state's effect is another type. ViewPos uses the result unchecked,
        // so it needs a state that holds a TestEffect.
        return dynamic_cast<TestEffect*>(state->Effect());
    }
    static glm::vec3 ViewPos(const std::shared_ptr<MirelFramework::IEffectState>& state) {
        return EffectOf(state)->GetTransform().Position();
    }

    MirelFramework::MirelEnv env{"Mirel"};
    std::shared_ptr<MirelFramework::DefaultEffect> module;
    std::shared_ptr<engine::SceneObject> hostRoot;
    // Owned by env and set by the constructor once the host is initialised.
    MirelFramework::IMirelPool* pools = nullptr;
    std::shared_ptr<engine::SceneObject> proto;
    std::shared_ptr<MirelFramework::SceneObjectPool> pool;
};

} // namespace nibtest
