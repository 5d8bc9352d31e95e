// The action scheduler stepping 1000 targets with 3 running actions each (move, rotate, scale,
// each repeated forever) once per frame, beside a plain loop that updates the same 3000 transform
// values directly.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/engine/log.h"
#include "platform/engine/player.h"
#include "platform/engine/scene_object.h"
#include "presentation/action/mirel_action_manager.h"
#include "presentation/action/zt_combinators.h"
#include "presentation/action/zt_interval_actions.h"

namespace {

using namespace ZtKit::Actions;

// Times one frame of the action manager against the same number of direct transform writes. Both
// benchmarks create their targets and reset the shared engine player outside the timed loop, so
// only per-frame work is measured. Both count 3000 items per iteration, so their items-per-second
// figures can be compared directly.
constexpr int kTargets = 1000;
constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::shared_ptr<engine::SceneObject>> MakeTargets() {
    std::vector<std::shared_ptr<engine::SceneObject>> targets;
    targets.reserve(kTargets);
    for (int i = 0; i < kTargets; ++i) {
        targets.push_back(engine::SceneObject::Create("target"));
    }
    return targets;
}

void BM_SchedulerStepsThreeActionsPerTarget(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    engine::Player::Get().Reset();
    auto targets = MakeTargets();
    MirelFramework::MirelActionManager manager(0);
    // These three instances are passed for all 1000 targets, so the nested loops below make 3000
    // AddAction calls without building an action per target.
    const std::shared_ptr<ZtAction> actions[] = {
        std::make_shared<ZtRepeatForever>(std::make_shared<ZtMoveBy>(1.0f, glm::vec3(1, 0, 0))),
        std::make_shared<ZtRepeatForever>(std::make_shared<ZtRotateBy>(2.0f, 0.0f, 0.0f, 90.0f)),
        std::make_shared<ZtRepeatForever>(std::make_shared<ZtScaleTo>(0.5f, 2.0f)),
    };
    for (const auto& target : targets) {
        for (const auto& action : actions) {
            manager.AddAction(action, target.get(), false);
        }
    }
    for (auto _ : state) {
        manager.DoUpdate(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kTargets * 3);
    // The manager was given raw pointers while the vector owns the objects, so the actions are
    // taken off while every target is still alive.
    for (const auto& target : targets) {
        manager.RemoveAllActionsFromTarget(target.get());
    }
    engine::Player::Get().Reset();
}
BENCHMARK(BM_SchedulerStepsThreeActionsPerTarget);

void BM_PlainLoopUpdatesTheSameTransforms(benchmark::State& state) {
    engine::Log::SetStderrSink(false);
    engine::Player::Get().Reset();
    auto targets = MakeTargets();
    float t = 0.0f;
    for (auto _ : state) {
        // Rotation and scale are computed from the accumulated time, while position adds a step to
        // its stored value. After 60 frames t is about 1, so x has moved about 1, the angle is
        // about 45 degrees and the scale about 2.
        t += kFrame;
        for (const auto& target : targets) {
            engine::Transform& transform = target->GetTransform();
            transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(kFrame, 0.0f, 0.0f));
            transform.SetLocalEulerAngles({0.0f, 0.0f, 45.0f * t});
            transform.SetLocalScale(glm::vec3(1.0f + t));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTargets * 3);
    engine::Player::Get().Reset();
}
BENCHMARK(BM_PlainLoopUpdatesTheSameTransforms);

} // namespace
