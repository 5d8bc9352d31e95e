#include "platform/engine/process_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Entry {
    ResetStage stage;
    void (*reset)();
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries; // in registration order
};

// Made on first use, so registrations from other files' static initialisers find it ready, and
// never destroyed, so a first use during static destruction still finds it.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

} // namespace

bool RegisterProcessReset(ResetStage stage, void (*reset)()) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.entries.push_back({stage, reset});
    return true;
}

void ResetProcessState() {
    std::vector<Entry> entries;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        entries = registry.entries;
    }
    // Stable: registration order within a stage.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.stage < b.stage; });
    for (const Entry& entry : entries) {
        entry.reset();
    }
}

} // namespace engine
