/*
 * Builds each entry on the writing thread, prints it to stderr if that sink is on, then calls the
 * listeners one after another before Write returns. One process-wide state holds the listeners,
 * the sink switch and the main thread's id. CaptureSink is an ordinary listener that stores copies
 * of the entries under its own mutex, so its queries can run while other threads log.
 */
#include "platform/engine/log.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace engine {
namespace {

struct ListenerSlot {
    LogListenerId id;
    // Shared with the snapshots in Write, so a function removed during a call lives until that
    // call is over.
    std::shared_ptr<Log::Listener> fn;
};

struct LogState {
    std::mutex mutex;
    std::vector<ListenerSlot> listeners;
    // Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer
    // listener.
    LogListenerId nextId = 1;
    std::atomic<bool> stderrSink{true};
    std::thread::id mainThread = std::this_thread::get_id();
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogKindName(LogKind kind) {
    switch (kind) {
    case LogKind::Info:
        return "Info";
    case LogKind::Warning:
        return "Warning";
    case LogKind::Error:
        return "Error";
    case LogKind::Assert:
        return "Assert";
    case LogKind::Exception:
        return "Exception";
    }
    return "Info";
}

void Log::Write(LogKind kind, std::string_view text, std::string_view stack) {
    LogState& state = State();
    LogEntry entry{std::string(text), std::string(stack), kind, IsMainThread()};
    if (state.stderrSink.load(std::memory_order_relaxed)) {
        std::string line;
        // The longest prefix, "[Exception] ", takes 12 characters and the newline one more, so 16
        // spares a second allocation.
        line.reserve(text.size() + 16);
        if (kind != LogKind::Info) {
            line.append("[").append(LogKindName(kind)).append("] ");
        }
        line.append(text).append("\n");
        // The whole line goes out in one call, since stdio locks the stream per call and separate
        // calls could interleave with other threads.
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Snapshot so a listener may add or remove listeners while it runs.
    std::vector<std::shared_ptr<Listener>> snapshot;
    {
        std::lock_guard lock(state.mutex);
        snapshot.reserve(state.listeners.size());
        for (auto& slot : state.listeners) {
            snapshot.push_back(slot.fn);
        }
    }
    // Runs without the lock, which is not recursive: a listener that logs or adds a listener would
    // otherwise block on itself. A listener added meanwhile first sees the next entry.
    for (auto& fn : snapshot) {
        (*fn)(entry);
    }
}

void Log::Exception(std::string_view what, std::string_view where) {
    std::string text(what);
    Write(LogKind::Exception, text, where);
}

LogListenerId Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    LogListenerId id = state.nextId++;
    state.listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Log::RemoveListener(LogListenerId id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const ListenerSlot& slot) { return slot.id == id; });
}

void Log::SetStderrSink(bool on) {
    State().stderrSink.store(on);
}

void Log::SetMainThreadToCurrent() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.mainThread = std::this_thread::get_id();
}

bool Log::IsMainThread() {
    return std::this_thread::get_id() == State().mainThread;
}

bool Assert(bool cond, std::string_view message) {
    if (!cond) {
        Log::Write(LogKind::Assert, message);
    }
    return cond;
}

CaptureSink::CaptureSink() {
    // The listener holds this, so the sink has to stay at one address while registered.
    id_ = Log::AddListener([this](const LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

CaptureSink::~CaptureSink() {
    Log::RemoveListener(id_);
}

std::vector<LogEntry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<LogEntry> CaptureSink::OfKind(LogKind kind) const {
    std::lock_guard lock(mutex_);
    std::vector<LogEntry> out;
    for (const auto& e : entries_) {
        if (e.kind == kind) {
            out.push_back(e);
        }
    }
    return out;
}

bool CaptureSink::Contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_) {
        if (e.text.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Takes no lock here because Count locks mutex_ itself.
bool CaptureSink::Contains(LogKind kind, std::string_view needle) const {
    return Count(kind, needle) > 0;
}

// An empty needle is found in every text, so it counts all entries of the kind.
std::size_t CaptureSink::Count(LogKind kind, std::string_view needle) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& e : entries_) {
        if (e.kind == kind && e.text.find(needle) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace engine
