#pragma once
// The task of a Ping: done with an int32 result; scripts await it (it is a thenable).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/async_operation.h"

namespace NibGame {

class PingTask : public engine::AsyncOperation {
public:
    // Milliseconds until the answer, or -1; -1 until done.
    std::int32_t Result() const { return result_; }
    // Completes the task once; later calls do nothing.
    void SetResult(std::int32_t result) {
        if (IsDone()) {
            return;
        }
        result_ = result;
        Complete();
    }
    // Calls then with the result once done (at once when already done).
    void Then(std::function<void(std::int32_t)> then) {
        OnCompleted([this, then = std::move(then)](engine::AsyncOperation&) {
            if (then) {
                then(result_);
            }
        });
    }

private:
    std::int32_t result_ = -1;
};

} // namespace NibGame
