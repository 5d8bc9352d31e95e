#pragma once
// An operation that finishes in some later frame (an asset load, a web request, ...).

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool IsDone() const { return done_; }
    float Progress() const { return done_ ? 1.0f : progress_; }
    // Runs callback when the operation completes; at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done_) {
            callback(*this);
            return;
        }
        completed_.push_back(std::move(callback));
    }

protected:
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done and runs the completion callbacks once.
    void Complete() {
        if (done_) {
            return;
        }
        done_ = true;
        auto callbacks = std::move(completed_);
        completed_.clear();
        for (auto& cb : callbacks) {
            cb(*this);
        }
    }

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

} // namespace engine
