#pragma once
// The action library's base recipes and run states.
//
// An action (ZtAction) is an immutable, reusable recipe; StartAction(target) makes a fresh state
// (ZtActionState) holding the progress of one run on one target. States are stepped once per
// frame by the action scheduler (MirelActionManager). Main thread only.
//
// A finite state drops its first frame's time: its first Step shows t = 0, and t reaches 1 on the
// frame at which the following frames' times add up to its duration.

#include <limits>
#include <memory>
#include <optional>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace ZtKit::Actions {

class ZtActionState;
class ZtFiniteTimeActionState;

// The duration stored for a finite action given 0, so no finite action has zero length.
inline constexpr float kMinDuration = std::numeric_limits<float>::min();

// Base of every action recipe. Create actions with std::make_shared: a state refers back to its
// action.
class ZtAction : public std::enable_shared_from_this<ZtAction> {
public:
    virtual ~ZtAction() = default;

    // Free for callers; the scheduler's entry point writes the catalog into it.
    int Tag = -1;

    // A new run of this action on target; the base makes none.
    virtual std::shared_ptr<ZtActionState> StartAction(engine::SceneObject* target);
};

// An action that ends after a duration.
class ZtFiniteTimeAction : public ZtAction {
public:
    ZtFiniteTimeAction() : ZtFiniteTimeAction(0.0f) {}
    explicit ZtFiniteTimeAction(float duration) { ZtFiniteTimeAction::SetDuration(duration); }

    // Seconds; setting exactly 0 stores kMinDuration.
    virtual float Duration() const { return duration_; }
    virtual void SetDuration(float duration) { duration_ = duration == 0.0f ? kMinDuration : duration; }

    std::shared_ptr<ZtActionState> StartAction(engine::SceneObject* target) override;
    // The same run, typed as a finite state.
    virtual std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target);

private:
    float duration_ = kMinDuration;
};

// One run of an action on one target.
class ZtActionState {
public:
    ZtActionState(std::shared_ptr<ZtAction> action, engine::SceneObject* target)
        : target_(target), originalTarget_(target), action_(std::move(action)) {}
    virtual ~ZtActionState() = default;
    ZtActionState(const ZtActionState&) = delete;
    ZtActionState& operator=(const ZtActionState&) = delete;

    // The target while the run goes on and the target lives; cleared by Stop.
    engine::SceneObject* Target() const { return target_.Get(); }
    // The target the run was started on, while it lives; never cleared.
    engine::SceneObject* OriginalTarget() const { return originalTarget_.Get(); }
    const std::shared_ptr<ZtAction>& Action() const { return action_; }

    // Whether the run has finished.
    virtual bool IsDone() const { return true; }
    // Ends the run.
    virtual void Stop() { target_.Reset(); }
    // Advances by dt seconds; called once per frame by the scheduler.
    virtual void Step(float dt) { (void)dt; }
    // Shows the effect at normalised time 0..1.
    virtual void Update(float time) { (void)time; }

    // Enumerator protocol, so a routine can wait on the run: advance answers whether it goes on,
    // current is empty once done (else false). Neither advances the run.
    bool MoveNext() const { return !IsDone(); }
    void Reset() {}
    std::optional<bool> Current() const { return IsDone() ? std::nullopt : std::optional<bool>(false); }

protected:
    engine::Ref<engine::SceneObject> target_;
    engine::Ref<engine::SceneObject> originalTarget_;
    std::shared_ptr<ZtAction> action_;
};

// What a routine awaits to continue once state is done: co_await WaitForAction(state).
inline auto WaitForAction(std::shared_ptr<ZtActionState> state) {
    return engine::WaitUntil([state = std::move(state)] { return !state->MoveNext(); });
}

// A run that ends after its duration.
class ZtFiniteTimeActionState : public ZtActionState {
public:
    ZtFiniteTimeActionState(std::shared_ptr<ZtFiniteTimeAction> action, engine::SceneObject* target);

    virtual float Duration() const { return duration_; }
    virtual void SetDuration(float duration) { duration_ = duration; }
    float Elapsed() const { return elapsed_; }

    bool IsDone() const override { return elapsed_ >= duration_; }
    // First call: clears the first tick and shows t = 0; later calls add dt. Then Update with
    // Elapsed / Duration clamped to 0..1.
    void Step(float dt) override;

protected:
    bool firstTick = true;
    float duration_;
    float elapsed_ = 0.0f;
};

} // namespace ZtKit::Actions
