/*
 * Forwards engine log entries from the main thread to an SdkClient as log or crash reports.
 * CrashReport stores the client and registers OnLogEntry, which screens each entry, puts the
 * filter text in front and lets Forward choose the report call by kind. The client pointer and the
 * warning switch are atomics, while the filter and listener id are guarded by the mutex. The
 * client is borrowed, so it must stay alive until CrashReport replaces it or the process reset
 * clears it.
 */
#include "sdk/api/log_service.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "sdk/api/sdk_client.h"

namespace WySdk::Api {
namespace {

// Never destroyed, so a message logged during static shutdown finds the hook state intact.
struct LogServiceState {
    std::mutex mutex;
    std::string filter;
    std::optional<engine::LogListenerId> listener;
    std::atomic<SdkClient*> client{nullptr};
    std::atomic<bool> collectWaring{false};
};

LogServiceState& State() {
    static auto* state = new LogServiceState;
    return *state;
}

// Set while this thread forwards a report: whatever the report call logs is not forwarded again.
thread_local bool t_forwarding = false;

// Goes to stderr instead of the engine log, so a failed report adds no further log entry.
void WriteStderr(const char* what) {
    std::fputs("[LogService] report call failed: ", stderr);
    std::fputs(what, stderr);
    std::fputc('\n', stderr);
}

void Forward(SdkClient& client, const engine::LogEntry& entry, const std::string& text) {
    switch (entry.kind) {
    case engine::LogKind::Error:
        client.SaveLogInfo(text, entry.stack, LogService::kSourceTag);
        return;
    case engine::LogKind::Assert:
    case engine::LogKind::Exception:
        client.SaveCrashInfo(text, entry.stack, LogService::kSourceTag);
        return;
    case engine::LogKind::Warning:
        if (State().collectWaring.load(std::memory_order_relaxed)) {
            client.SaveLogInfo(text, entry.stack, LogService::kSourceTag, "WARN");
        }
        return;
    case engine::LogKind::Info:
        return;
    }
}

void OnLogEntry(const engine::LogEntry& entry) {
    if (!entry.onMainThread || t_forwarding || entry.kind == engine::LogKind::Info) {
        return;
    }
    SdkClient* client = State().client.load(std::memory_order_acquire);
    if (client == nullptr) {
        return;
    }
    t_forwarding = true;
    try {
        // Filter() returns a copy and releases the mutex before the report call starts. A filter
        // "[A] " and the text "boom" reach the client as "[A] boom".
        Forward(*client, entry, LogService::Filter() + entry.text);
    } catch (const std::exception& e) {
        WriteStderr(e.what());
    } catch (...) {
        WriteStderr("unknown exception");
    }
    // Reached after a failure too, since both catches swallow it; a flag left set would silence
    // this thread for good.
    t_forwarding = false;
}

} // namespace

void LogService::CrashReport(SdkClient* client) {
    LogServiceState& state = State();
    // Stored before the listener is added, so the first entry already finds the client. Null stops
    // forwarding but keeps the listener.
    state.client.store(client, std::memory_order_release);
    std::lock_guard lock(state.mutex);
    // A later call only swaps the client; a second listener would report each entry twice.
    if (!state.listener) {
        state.listener = engine::Log::AddListener(OnLogEntry);
    }
}

std::string LogService::Filter() {
    std::lock_guard lock(State().mutex);
    return State().filter;
}

void LogService::SetFilter(std::string filter) {
    std::lock_guard lock(State().mutex);
    State().filter = std::move(filter);
}

bool LogService::CollectWaring() {
    return State().collectWaring.load(std::memory_order_relaxed);
}

void LogService::SetCollectWaring(bool on) {
    State().collectWaring.store(on, std::memory_order_relaxed);
}

NIB_PROCESS_RESET(engine::ResetStage::Hooks, [] {
    LogServiceState& state = State();
    std::optional<engine::LogListenerId> listener;
    {
        std::lock_guard lock(state.mutex);
        // Taking the id out under the lock lets RemoveListener run without the mutex, and the
        // emptied slot lets a later CrashReport register again.
        listener = std::exchange(state.listener, std::nullopt);
        state.filter.clear();
    }
    if (listener) {
        engine::Log::RemoveListener(*listener);
    }
    state.client.store(nullptr, std::memory_order_release);
    state.collectWaring.store(false, std::memory_order_relaxed);
})

} // namespace WySdk::Api
