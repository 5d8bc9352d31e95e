#pragma once
// A small tweening library: values moved through a getter and a setter over game time, and
// sequences of such tweens.
//
// A started tween is advanced once per frame by the engine frame (a runner component created on
// first use) by the frame's scaled delta time, or the unscaled one after SetUpdate(true). A tween
// reads its start value through its getter on its first advance; a tween started during the
// runner's pass waits for the next frame. When it reaches its duration its value is set to the
// end value exactly, its update callback runs, then its completion callback, and it is dropped.
// Tweens placed in a sequence are driven by the sequence only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/ease.h"

namespace engine::tween {

// One running tween; hold it to configure, kill or inspect it.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // The ease of the whole run; the default is OutQuad for tweeners and Linear for sequences.
    Tween& SetEase(Ease ease);
    // true: advance by unscaled time, independent of the time scale.
    Tween& SetUpdate(bool independentUpdate);
    // Called after each change of the value.
    Tween& OnUpdate(std::function<void()> callback);
    // Called once when the tween reaches its end.
    Tween& OnComplete(std::function<void()> callback);
    // Stops the tween; with complete, it first jumps to its end (update and completion callbacks
    // run). Killing a killed or finished tween does nothing.
    void Kill(bool complete = false);

    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }
    Ease GetEase() const { return ease_; }
    bool IsIndependentUpdate() const { return independent_; }
    // Neither killed nor finished.
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return completed_; }
    // Part of a sequence, which drives it.
    bool IsNested() const { return nested_; }

protected:
    explicit Tween(float duration, Ease ease) : duration_(duration < 0.0f ? 0.0f : duration), ease_(ease) {}

    // Reads whatever the tween needs at its first advance (start values).
    virtual void Startup() {}
    // Shows the tween at elapsed seconds (0..Duration).
    virtual void Apply(float elapsed) = 0;

    float duration_;

private:
    friend class Sequence;
    friend class Tweens;

    // Moves to elapsed seconds: startup when needed, apply, callbacks, completion.
    void GoTo(float elapsed);

    float elapsed_ = 0.0f;
    Ease ease_;
    bool independent_ = false;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool nested_ = false;
    std::function<void()> onUpdate_;
    std::function<void()> onComplete_;
};

// A tween of one value from its current value to an end value.
template <class T> class Tweener final : public Tween {
public:
    Tweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration)
        : Tween(duration, Ease::OutQuad), getter_(std::move(getter)), setter_(std::move(setter)),
          end_(endValue) {}

    const T& StartValue() const { return start_; }
    const T& EndValue() const { return end_; }

protected:
    void Startup() override { start_ = getter_(); }
    void Apply(float elapsed) override {
        const float f = Evaluate(GetEase(), elapsed, duration_);
        setter_(elapsed >= duration_ ? end_ : start_ + (end_ - start_) * f);
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

// Tweens laid out on one timeline and run together.
class Sequence final : public Tween {
public:
    Sequence() : Tween(0.0f, Ease::Linear) {}

    // Places tween at the end of the timeline.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    // Places tween at the start of the tween appended, joined or inserted last.
    Sequence& Join(const std::shared_ptr<Tween>& tween);
    // Places tween at atTime seconds.
    Sequence& Insert(float atTime, const std::shared_ptr<Tween>& tween);

protected:
    void Apply(float elapsed) override;

private:
    struct Entry {
        float start;
        std::shared_ptr<Tween> tween;
    };
    void Place(float start, const std::shared_ptr<Tween>& tween);

    std::vector<Entry> entries_;
    float lastStart_ = 0.0f;
};

// The running tweens and the ways to start them.
class Tweens {
public:
    // Starts a tween of a value through getter and setter to endValue over duration seconds.
    template <class T>
    static std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(T)> setter,
                                          T endValue, float duration) {
        auto tween = std::make_shared<Tweener<T>>(std::move(getter), std::move(setter), endValue, duration);
        Add(tween);
        return tween;
    }
    // Starts an empty sequence; fill it in the same frame.
    static std::shared_ptr<Sequence> NewSequence();

    // Advances every running top-level tween; the runner calls this once per frame.
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Kills every running tween, optionally completing each.
    static void KillAll(bool complete = false);
    // Number of running top-level tweens.
    static int ActiveCount();

private:
    friend class Sequence;
    static void Add(const std::shared_ptr<Tween>& tween);
    static void Remove(const Tween* tween);
};

} // namespace engine::tween
