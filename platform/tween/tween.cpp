/*
 * Keeps running tweens in one process-wide list that a runner component advances each frame. A
 * pass hands each live tween its next elapsed time through GoTo, which applies the value, runs
 * callbacks and marks the end. Callbacks may start, kill or nest tweens during the pass, so
 * entries are only nulled or flagged then, and the list is compacted once the loop is over. A
 * sequence takes its parts off the list and moves them from its own Apply.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/engine/player.h"
#include "platform/engine/process_state.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"

namespace engine::tween {
namespace {

// Drives the tweens from the engine frame.
class TweenRunner : public Component {
protected:
    void Update() override { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
};

struct State {
    std::vector<std::shared_ptr<Tween>> active;
    Ref<TweenRunner> runner;
    bool updating = false;
};

State& Get() {
    static State state;
    return state;
}

// The host is kept across scene loads, so running tweens go on being advanced after a scene
// change.
void EnsureRunner() {
    State& s = Get();
    if (s.runner) {
        return;
    }
    auto host = SceneObject::Create("[Tweens]");
    Player::Get().DontDestroyOnLoad(*host);
    s.runner = host->AddComponent<TweenRunner>();
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
    independent_ = independentUpdate;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

// A killed tween keeps its list slot until the next sweep; the flag alone stops it from being
// advanced.
void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete && !completed_) {
        GoTo(duration_);
    }
    killed_ = true;
}

void Tween::GoTo(float elapsed) {
    if (completed_) {
        return;
    }
    auto keep = shared_from_this(); // a callback may drop the last handle
    if (!started_) {
        started_ = true;
        Startup();
    }
    // Clamping absorbs overshoot: with a duration of 0.5, a step to 0.51 lands on 0.5 and
    // completes. A duration of 0 completes on the first advance.
    elapsed_ = std::clamp(elapsed, 0.0f, duration_);
    Apply(elapsed_);
    if (onUpdate_) {
        onUpdate_();
    }
    if (elapsed_ >= duration_) {
        // Both flags are set before the callback, so a Kill or GoTo made from inside it returns at
        // once.
        completed_ = true;
        killed_ = true;
        if (onComplete_) {
            onComplete_();
        }
    }
}

// Leaving the top-level list keeps the tween from being advanced twice per frame. Appending A (1
// s), joining B (3 s) and appending C gives starts 0, 0 and 3, because the duration grows to the
// latest end.
void Sequence::Place(float start, const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this) {
        return;
    }
    Tweens::Remove(tween.get());
    tween->nested_ = true;
    lastStart_ = start;
    entries_.push_back({start, tween});
    duration_ = std::max(duration_, start + tween->Duration());
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    Place(duration_, tween);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& tween) {
    Place(lastStart_, tween);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const std::shared_ptr<Tween>& tween) {
    Place(std::max(0.0f, atTime), tween);
    return *this;
}

// Parts receive time local to their start, so their own SetUpdate has no effect here. With parts
// at 0 (1 s) and 1 (2 s), position 1.5 finishes the first and puts the second at 0.5.
void Sequence::Apply(float elapsed) {
    const float position = Evaluate(GetEase(), elapsed, duration_) * duration_;
    for (const Entry& entry : entries_) {
        Tween& t = *entry.tween;
        if (t.killed_ || position < entry.start) {
            continue;
        }
        t.GoTo(position - entry.start);
    }
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    Add(sequence);
    return sequence;
}

void Tweens::Add(const std::shared_ptr<Tween>& tween) {
    EnsureRunner();
    Get().active.push_back(tween);
}

// Erasing here would shift the indices of an Update loop whose callback led to this call.
void Tweens::Remove(const Tween* tween) {
    auto& active = Get().active;
    for (auto& t : active) {
        if (t.get() == tween) {
            t.reset(); // swept after the pass
        }
    }
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    State& s = Get();
    if (s.updating) {
        return;
    }
    s.updating = true;
    const std::size_t count = s.active.size(); // tweens added during the pass start next frame
    for (std::size_t i = 0; i < count; ++i) {
        // The copy is needed because a callback may grow the list or null this slot.
        std::shared_ptr<Tween> t = s.active[i];
        if (!t || t->killed_) {
            continue;
        }
        t->GoTo(t->elapsed_ + (t->independent_ ? unscaledDeltaTime : deltaTime));
    }
    std::erase_if(s.active, [](const std::shared_ptr<Tween>& t) { return !t || t->killed_; });
    s.updating = false;
}

void Tweens::KillAll(bool complete) {
    // Completion callbacks may add tweens, so the loop walks a copy; tweens added that way are not
    // killed.
    auto snapshot = Get().active;
    for (const auto& t : snapshot) {
        if (t) {
            t->Kill(complete);
        }
    }
    if (!Get().updating) {
        std::erase_if(Get().active, [](const std::shared_ptr<Tween>& t) { return !t || t->killed_; });
    }
}

int Tweens::ActiveCount() {
    int n = 0;
    for (const auto& t : Get().active) {
        n += (t && !t->killed_) ? 1 : 0;
    }
    return n;
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    State& s = Get();
    s.active.clear();
    if (s.runner) {
        DestroyImmediate(&s.runner->Owner());
    }
    s.runner.Reset();
    // Update returns immediately while this flag is set, so it must not outlive the reset.
    s.updating = false;
})

} // namespace engine::tween
