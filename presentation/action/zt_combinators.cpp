/*
 * Builds composite actions and drives their runs. Each action only describes work; StartFinite
 * makes a separate state object, which steps or updates the states of its parts. A sequence
 * divides its normalised time between two parts and starts each one when it is reached, while a
 * spawn starts both at once and hands them the same time. Longer lists become nested pairs, so a
 * state handles just two parts. A repeat running inside a sequence gets raw step time instead of
 * normalised time.
 */
#include "presentation/action/zt_combinators.h"

#include <algorithm>

#include "platform/engine/errors.h"
#include "presentation/action/zt_interval_actions.h"

namespace ZtKit::Actions {
namespace {

using Finite = std::shared_ptr<ZtFiniteTimeAction>;

const Finite& Require(const Finite& action, const char* what) {
    if (!action) {
        throw engine::ArgumentError(std::string(what) + ": an action part is null");
    }
    return action;
}

void RequireAll(const std::vector<Finite>& actions, const char* what) {
    if (actions.empty()) {
        throw engine::ArgumentError(std::string(what) + ": needs at least one action");
    }
    for (const auto& a : actions) {
        Require(a, what);
    }
}

} // namespace

// The repeat passes 0 as its own duration, so an enclosing sequence or spawn counts no time for
// its loops.
ZtRepeatForever::ZtRepeatForever(std::shared_ptr<ZtFiniteTimeAction> action)
    : ZtFiniteTimeAction(0.0f), InnerAction(std::move(Require(action, "ZtRepeatForever"))) {}

// shared_from_this needs an action that a shared_ptr already owns, so an action cannot be started
// from its own constructor.
std::shared_ptr<ZtFiniteTimeActionState> ZtRepeatForever::StartFinite(engine::SceneObject* target) {
    return std::make_shared<ZtRepeatForeverState>(
        std::static_pointer_cast<ZtRepeatForever>(shared_from_this()), target);
}

// InnerAction is declared before InnerActionState in the class, so it is set by the time
// StartFinite is called on it. Swapping the declarations would call through an empty pointer.
ZtRepeatForeverState::ZtRepeatForeverState(const std::shared_ptr<ZtRepeatForever>& action,
                                           engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), InnerAction(action->InnerAction),
      InnerActionState(InnerAction->StartFinite(target)) {}

void ZtRepeatForeverState::Step(float dt) {
    InnerActionState->Step(dt);
    if (!InnerActionState->IsDone()) {
        return;
    }
    // With an inner duration of 2 and 2.25 elapsed, 0.25 goes to the next loop. It has to be read
    // before the finished state is replaced.
    const float leftover = InnerActionState->Elapsed() - InnerActionState->Duration();
    // A new run reads the target's present values, so a repeated ZtMoveBy continues from where the
    // last loop ended. One call restarts at most once.
    InnerActionState = InnerAction->StartFinite(Target());
    InnerActionState->Step(0.0f);
    InnerActionState->Step(leftover);
}

// The base is initialised before Actions, so both parts are checked and their durations read
// before the pointers are moved away.
ZtSequence::ZtSequence(std::shared_ptr<ZtFiniteTimeAction> first, std::shared_ptr<ZtFiniteTimeAction> second)
    : ZtFiniteTimeAction(Require(first, "ZtSequence")->Duration() +
                         Require(second, "ZtSequence")->Duration()),
      Actions{std::move(first), std::move(second)} {}

ZtSequence::ZtSequence(const std::vector<std::shared_ptr<ZtFiniteTimeAction>>& actions) {
    RequireAll(actions, "ZtSequence");
    float total = 0.0f;
    for (const auto& a : actions) {
        total += a->Duration();
    }
    SetDuration(total);
    if (actions.size() == 1) {
        Actions = {actions[0], std::make_shared<ZtExtraAction>()};
        return;
    }
    Finite acc = actions[0];
    // Folds all but the last action into the first part: a, b, c, d becomes ((a, b), c) paired
    // with d. With two actions the loop does not run.
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        acc = std::make_shared<ZtSequence>(acc, actions[i]);
    }
    Actions = {acc, actions.back()};
}

std::shared_ptr<ZtFiniteTimeActionState> ZtSequence::StartFinite(engine::SceneObject* target) {
    return std::make_shared<ZtSequenceState>(std::static_pointer_cast<ZtSequence>(shared_from_this()),
                                             target);
}

ZtSequenceState::ZtSequenceState(const std::shared_ptr<ZtSequence>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), actionSequences(action->Actions) {
    hasInfiniteAction = IsRepeat(0) || IsRepeat(1);
    // Parts of 1 and 3 seconds give 0.25, so the first part owns the normalised times below 0.25.
    split = actionSequences[0]->Duration() / Duration();
}

// Tests the part's own type only; a repeat nested inside another sequence or spawn does not count.
bool ZtSequenceState::IsRepeat(int index) const {
    return dynamic_cast<const ZtRepeatForever*>(actionSequences[index].get()) != nullptr;
}

// Once a repeat is the running part, the sequence stays unfinished however much time has passed,
// and only Stop ends it.
bool ZtSequenceState::IsDone() const {
    if (hasInfiniteAction && last >= 0 && IsRepeat(last)) {
        return false;
    }
    return ZtFiniteTimeActionState::IsDone();
}

// Only the part run last needs stopping, because Update has already stopped the other one at the
// hand-over.
void ZtSequenceState::Stop() {
    if (last != -1 && actionStates[last]) {
        actionStates[last]->Stop();
    }
    ZtFiniteTimeActionState::Stop();
}

// A running repeat takes dt directly and the base step is skipped, since normalised time cannot
// express endless loops.
void ZtSequenceState::Step(float dt) {
    if (last >= 0 && IsRepeat(last) && actionStates[last]) {
        actionStates[last]->Step(dt);
        return;
    }
    ZtFiniteTimeActionState::Step(dt);
}

void ZtSequenceState::Update(float time) {
    int found = 0;
    float localTime = 0.0f;
    if (time < split) {
        localTime = split == 0.0f ? 1.0f : time / split;
        // Time has moved back into the first part: the second is reset to its start and stopped,
        // and the first gets a new run below.
        if (last == 1 && actionStates[1]) {
            actionStates[1]->Update(0.0f);
            actionStates[1]->Stop();
        }
    } else {
        found = 1;
        // With split 0.25, time 0.5 gives 0.25 / 0.75, a third of the second part. A 2-second
        // action followed by a repeat has split 1, where the division would be by zero, so 1 is
        // used.
        localTime = split == 1.0f ? 1.0f : (time - split) / (1.0f - split);
        if (last == -1) {
            // The first part was jumped over entirely: show its end before the second starts.
            actionStates[0] = actionSequences[0]->StartFinite(Target());
            actionStates[0]->Update(1.0f);
            actionStates[0]->Stop();
        } else if (last == 0 && actionStates[0]) {
            // The first part must reach its end before the second is started below, because the
            // interval states read their starting values from the target when constructed.
            actionStates[0]->Update(1.0f);
            actionStates[0]->Stop();
        }
    }
    // A part that is already done is not updated again while it stays current.
    if (found == last && actionStates[found] && actionStates[found]->IsDone()) {
        return;
    }
    if (found != last) {
        actionStates[found] = actionSequences[found]->StartFinite(Target());
    }
    actionStates[found]->Update(localTime);
    last = found;
}

ZtSpawn::ZtSpawn(std::shared_ptr<ZtFiniteTimeAction> one, std::shared_ptr<ZtFiniteTimeAction> two) {
    Require(one, "ZtSpawn");
    Require(two, "ZtSpawn");
    Pair(std::move(one), std::move(two));
}

ZtSpawn::ZtSpawn(const std::vector<std::shared_ptr<ZtFiniteTimeAction>>& actions) {
    RequireAll(actions, "ZtSpawn");
    if (actions.size() == 1) {
        Pair(actions[0], std::make_shared<ZtExtraAction>());
        return;
    }
    Finite acc = actions[0];
    for (std::size_t i = 1; i + 1 < actions.size(); ++i) {
        acc = std::make_shared<ZtSpawn>(acc, actions[i]);
    }
    Pair(acc, actions.back());
}

// Both constructors end here. Durations are read before the pointers are moved, and the null
// checks must already have been made.
void ZtSpawn::Pair(std::shared_ptr<ZtFiniteTimeAction> one, std::shared_ptr<ZtFiniteTimeAction> two) {
    const float d1 = one->Duration();
    const float d2 = two->Duration();
    SetDuration(std::max(d1, d2));
    ActionOne = std::move(one);
    ActionTwo = std::move(two);
    // With durations 3 and 1, the second part becomes itself followed by a 2-second delay, so both
    // last 3. Equal parts are left unwrapped.
    if (d1 > d2) {
        ActionTwo = std::make_shared<ZtSequence>(ActionTwo, std::make_shared<ZtDelayTime>(d1 - d2));
    } else if (d2 > d1) {
        ActionOne = std::make_shared<ZtSequence>(ActionOne, std::make_shared<ZtDelayTime>(d2 - d1));
    }
}

std::shared_ptr<ZtFiniteTimeActionState> ZtSpawn::StartFinite(engine::SceneObject* target) {
    return std::make_shared<ZtSpawnState>(std::static_pointer_cast<ZtSpawn>(shared_from_this()), target);
}

ZtSpawnState::ZtSpawnState(const std::shared_ptr<ZtSpawn>& action, engine::SceneObject* target)
    : ZtFiniteTimeActionState(action, target), ActionOne(action->ActionOne),
      ActionStateOne(ActionOne->StartFinite(target)), ActionTwo(action->ActionTwo),
      ActionStateTwo(ActionTwo->StartFinite(target)) {}

void ZtSpawnState::Stop() {
    ActionStateOne->Stop();
    ActionStateTwo->Stop();
    ZtFiniteTimeActionState::Stop();
}

// One normalised time suits both parts only because Pair made their durations equal.
void ZtSpawnState::Update(float time) {
    ActionStateOne->Update(time);
    ActionStateTwo->Update(time);
}

} // namespace ZtKit::Actions
