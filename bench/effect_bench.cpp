// The effect module's frame pass over 200 running effects that follow their owners, beside a
// plain loop that moves the same 200 transforms after the same owners.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/host/mirel_env.h"
#include "framework/objpool/default_pool.h"
#include "framework/objpool/scene_object_pool.h"
#include "framework/pool/mirel_ref.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "presentation/effect/base_effect.h"
#include "presentation/effect/default_effect.h"
#include "presentation/effect/effect_params.h"
#include "presentation/effect/effect_state.h"

namespace {

// Compares a host update that drives 200 pooled effects with a hand-written loop that places 200
// objects at their owners' positions plus an offset. Both benchmarks build the same Scene, which
// sets up the modules, the prototype's pool and the owners; only the first one runs effects
// through it. Neither reports an item count, so the time per iteration is the cost of one whole
// frame.
constexpr int kEffects = 200;
constexpr const char* kPath = "Assets/Fx/Bench.prefab";

// An endless effect whose view is its own object.
class BenchEffect : public engine::CloneableComponent<BenchEffect, MirelFramework::BaseEffect> {
public:
    void Play() override {}
    void OnDetach() override {}
    void Stop() override {}
    bool IsPlaying() const override { return true; }
    // Returning the component's own transform means that following an owner moves this object
    // directly, with no separate view object.
    engine::Transform* View() override { return &GetTransform(); }
    float Duration() const override { return -1.0f; }
};

// A host with the pool and effect modules and kEffects owners spread along x.
struct Scene {
    Scene() {
        engine::Log::SetStderrSink(false);
        // The reference state is static and outlives a Scene, so it is cleared here and again in
        // the destructor to keep one benchmark run from affecting the next.
        MirelFramework::MirelRef::ClearAll();
        env.AddModule<MirelFramework::IMirelPool>(std::make_shared<MirelFramework::DefaultPool>());
        env.AddModule<MirelFramework::IMirelEffect>(effect);
        root = engine::SceneObject::Create("host");
        env.Initialize(root.get());
        auto* pools = env.GetModule<MirelFramework::IMirelPool>();
        proto = engine::SceneObject::Create("Bench");
        proto->AddComponent<BenchEffect>();
        proto->SetActive(false);
        // The pool is registered under the same path that the effect parameters are created with,
        // which ties each request to this prototype. It needs the pool module's root, so it comes
        // after the host is initialized.
        pools->RegisterPool(std::make_shared<MirelFramework::SceneObjectPool>(kPath, proto, pools->Root()));
        for (int i = 0; i < kEffects; ++i) {
            owners.push_back(engine::SceneObject::Create("owner"));
            owners.back()->GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        }
    }
    ~Scene() {
        // The destructor body runs before any member is destroyed, so the modules shut down while
        // the root, prototype and owners still exist.
        env.Shutdown();
        MirelFramework::MirelRef::ClearAll();
    }

    MirelFramework::MirelEnv env{"Mirel"};
    std::shared_ptr<MirelFramework::DefaultEffect> effect = std::make_shared<MirelFramework::DefaultEffect>();
    std::shared_ptr<engine::SceneObject> root;
    std::shared_ptr<engine::SceneObject> proto;
    std::vector<std::shared_ptr<engine::SceneObject>> owners;
};

// The pass is reached through the host's Update, as the frame calls it.
void BM_EffectPassOver200Effects(benchmark::State& state) {
    Scene scene;
    std::vector<std::shared_ptr<MirelFramework::IEffectState>> running;
    for (auto& owner : scene.owners) {
        auto config = MirelFramework::EffectParams::Create(kPath);
        // The offset places an effect one unit above its owner: owner 7 stands at (7, 0, 0), so
        // its effect belongs at (7, 1, 0).
        config->Bind(&owner->GetTransform()).Offset({0.0f, 1.0f, 0.0f});
        running.push_back(scene.effect->Run(config));
    }
    // This update stays outside the timed loop so that the one-time cost of starting 200 effects
    // does not count towards the measured frames.
    scene.env.Update(0.016f); // takes them in
    for (auto _ : state) {
        scene.env.Update(0.016f);
    }
    benchmark::DoNotOptimize(scene.effect->RunningCount());
}
BENCHMARK(BM_EffectPassOver200Effects);

void BM_PlainLoopOver200Transforms(benchmark::State& state) {
    Scene scene;
    std::vector<std::shared_ptr<engine::SceneObject>> views;
    for (int i = 0; i < kEffects; ++i) {
        views.push_back(engine::SceneObject::Create("view"));
    }
    const glm::vec3 offset{0.0f, 1.0f, 0.0f};
    for (auto _ : state) {
        for (int i = 0; i < kEffects; ++i) {
            auto& owner = *scene.owners[static_cast<std::size_t>(i)];
            // Nothing deactivates the owners here, so the test always passes and all 200 views are
            // written each frame; it is there as part of the per-owner cost.
            if (owner.ActiveSelf() && owner.ActiveInHierarchy()) {
                views[static_cast<std::size_t>(i)]->GetTransform().SetPosition(
                    owner.GetTransform().Position() + offset);
            }
        }
        // Forces the position writes to count as visible, so the compiler cannot remove or merge
        // them across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoopOver200Transforms);

} // namespace
