#pragma once
// Actions made of actions: a sequence of two parts, two parts run together (spawn), and a part
// repeated forever. Parts must not be null and the array forms need at least one action; both
// are engine::ArgumentError.

#include <array>
#include <memory>
#include <vector>

#include "presentation/action/zt_action.h"

namespace ZtKit::Actions {

// Runs its inner action again and again; never done.
class ZtRepeatForever : public ZtFiniteTimeAction {
public:
    // Throws engine::ArgumentError for a null action.
    explicit ZtRepeatForever(std::shared_ptr<ZtFiniteTimeAction> action);
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    const std::shared_ptr<ZtFiniteTimeAction> InnerAction;
};

// A run of a repeat: a restart carries the time past the end of one loop into the next.
class ZtRepeatForeverState : public ZtFiniteTimeActionState {
public:
    ZtRepeatForeverState(const std::shared_ptr<ZtRepeatForever>& action, engine::SceneObject* target);
    bool IsDone() const override { return false; }
    void Step(float dt) override;
    std::shared_ptr<ZtFiniteTimeAction> InnerAction;
    std::shared_ptr<ZtFiniteTimeActionState> InnerActionState;
};

// Runs two actions one after the other; the array form nests pairs from the left.
class ZtSequence : public ZtFiniteTimeAction {
public:
    // Throws engine::ArgumentError for a null part or an empty array.
    ZtSequence(std::shared_ptr<ZtFiniteTimeAction> first, std::shared_ptr<ZtFiniteTimeAction> second);
    explicit ZtSequence(const std::vector<std::shared_ptr<ZtFiniteTimeAction>>& actions);
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    // Always exactly two parts.
    std::array<std::shared_ptr<ZtFiniteTimeAction>, 2> Actions;
};

// A run of a sequence.
class ZtSequenceState : public ZtFiniteTimeActionState {
public:
    ZtSequenceState(const std::shared_ptr<ZtSequence>& action, engine::SceneObject* target);
    bool IsDone() const override;
    void Stop() override;
    void Step(float dt) override;
    void Update(float time) override;

    // The part run last; -1 before the first update.
    int last = -1;
    std::array<std::shared_ptr<ZtFiniteTimeAction>, 2> actionSequences;
    std::array<std::shared_ptr<ZtFiniteTimeActionState>, 2> actionStates;
    // The first part's share of the total duration.
    float split = 0.0f;
    bool hasInfiniteAction = false;

private:
    bool IsRepeat(int index) const;
};

// Runs two actions together; the shorter is padded with a delay so both end together.
class ZtSpawn : public ZtFiniteTimeAction {
public:
    // Throws engine::ArgumentError for a null part or an empty array.
    ZtSpawn(std::shared_ptr<ZtFiniteTimeAction> one, std::shared_ptr<ZtFiniteTimeAction> two);
    explicit ZtSpawn(const std::vector<std::shared_ptr<ZtFiniteTimeAction>>& actions);
    std::shared_ptr<ZtFiniteTimeActionState> StartFinite(engine::SceneObject* target) override;
    std::shared_ptr<ZtFiniteTimeAction> ActionOne;
    std::shared_ptr<ZtFiniteTimeAction> ActionTwo;

private:
    void Pair(std::shared_ptr<ZtFiniteTimeAction> one, std::shared_ptr<ZtFiniteTimeAction> two);
};

// A run of a spawn: both parts start at once and see the same normalised time.
class ZtSpawnState : public ZtFiniteTimeActionState {
public:
    ZtSpawnState(const std::shared_ptr<ZtSpawn>& action, engine::SceneObject* target);
    void Stop() override;
    void Update(float time) override;
    std::shared_ptr<ZtFiniteTimeAction> ActionOne;
    std::shared_ptr<ZtFiniteTimeActionState> ActionStateOne;
    std::shared_ptr<ZtFiniteTimeAction> ActionTwo;
    std::shared_ptr<ZtFiniteTimeActionState> ActionStateTwo;
};

} // namespace ZtKit::Actions
