/*
 * Collects reset functions, each pointer once, and runs them in the order they were added.
 */
#include "framework/singleton/singleton_resets.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace MirelFramework {
namespace {

std::mutex& ResetsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

} // namespace

void SingletonResets::Add(void (*reset)()) {
    std::lock_guard lock(ResetsMutex());
    auto& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) {
        resets.push_back(reset);
    }
}

void SingletonResets::ResetAllForTests() {
    std::vector<void (*)()> resets;
    {
        // Copied so the functions run without the lock: the mutex is not recursive, and a reset
        // that calls Add would otherwise deadlock.
        std::lock_guard lock(ResetsMutex());
        resets = Resets();
    }
    for (auto* reset : resets) {
        reset();
    }
}

} // namespace MirelFramework
