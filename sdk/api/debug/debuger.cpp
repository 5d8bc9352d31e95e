/*
 * Forwards messages to the engine log behind one process-wide switch and keeps the handler that
 * Break calls. The switch is an atomic and the handler is guarded by a mutex, so both can be used
 * from several threads; the process reset puts them back to off and empty.
 */
#include "sdk/api/debug/debuger.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/process_state.h"

namespace WySdk::Api {
namespace {

// Relaxed order is enough because the flag guards no other data; a thread may see a change
// slightly late.
std::atomic<bool> enabled{false};

struct BreakState {
    std::mutex mutex;
    std::function<void()> handler;
};

BreakState& Breaks() {
    static BreakState state;
    return state;
}

} // namespace

bool Debuger::Enable() {
    return enabled.load(std::memory_order_relaxed);
}

void Debuger::SetEnable(bool enable) {
    enabled.store(enable, std::memory_order_relaxed);
}

void Debuger::Log(std::string_view message, const engine::Object* /*context*/) {
    if (!Enable()) {
        return;
    }
    engine::Log::Info(message);
}

void Debuger::Log(std::string_view message, LogColor color) {
    if (!Enable()) {
        return;
    }
    // The enum member's name becomes the value of the colour tag, so renaming a LogColor member
    // changes the logged text.
    std::string text = "<color=";
    text.append(engine::EnumName(color)).append(">").append(message).append("</color>");
    engine::Log::Info(text);
}

void Debuger::LogWarning(std::string_view message, const engine::Object* /*context*/) {
    if (!Enable()) {
        return;
    }
    engine::Log::Warning(message);
}

void Debuger::LogError(std::string_view message, const engine::Object* /*context*/) {
    if (!Enable()) {
        return;
    }
    engine::Log::Error(message);
}

void Debuger::LogException(const std::exception& exception, const engine::Object* /*sender*/) {
    if (!Enable()) {
        return;
    }
    engine::Log::Exception(exception.what());
}

void Debuger::Break() {
    std::function<void()> handler;
    {
        // The handler is copied under the lock and called after its release: a handler that calls
        // SetBreakHandler would otherwise lock the same mutex twice.
        std::lock_guard lock(Breaks().mutex);
        handler = Breaks().handler;
    }
    if (handler) {
        handler();
    }
}

void Debuger::SetBreakHandler(std::function<void()> handler) {
    std::lock_guard lock(Breaks().mutex);
    Breaks().handler = std::move(handler);
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    Debuger::SetEnable(false);
    Debuger::SetBreakHandler(nullptr);
})

} // namespace WySdk::Api
