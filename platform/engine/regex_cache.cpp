#include "platform/engine/regex_cache.h"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/engine/log.h"

namespace engine {
namespace {

struct RegexCache {
    std::mutex mutex;
    // Null entries remember patterns that failed, so they are reported once.
    std::unordered_map<std::string, std::shared_ptr<const std::regex>> byPattern;
    std::deque<std::string> insertionOrder;
};

RegexCache& Cache() {
    static RegexCache cache;
    return cache;
}

// The compiled pattern, or null with the warning to give in warning.
std::shared_ptr<const std::regex> Compile(const std::string& pattern, std::string& warning) {
    if (pattern.size() > kMaxRegexPatternLength) {
        warning = "Regular expression of " + std::to_string(pattern.size()) +
                  " characters refused (at most " + std::to_string(kMaxRegexPatternLength) + ")";
        return nullptr;
    }
    try {
        return std::make_shared<const std::regex>(pattern, std::regex::ECMAScript);
    } catch (const std::exception& e) {
        warning = "Invalid regular expression \"" + pattern + "\": " + e.what();
        return nullptr;
    }
}

} // namespace

std::shared_ptr<const std::regex> CachedRegex(std::string_view pattern) {
    RegexCache& cache = Cache();
    std::string key(pattern);
    {
        const std::lock_guard lock(cache.mutex);
        if (const auto it = cache.byPattern.find(key); it != cache.byPattern.end()) {
            return it->second;
        }
    }
    // Compiled outside the lock so a slow pattern does not hold up other threads.
    std::string warning;
    std::shared_ptr<const std::regex> compiled = Compile(key, warning);
    {
        const std::lock_guard lock(cache.mutex);
        const auto [it, inserted] = cache.byPattern.try_emplace(key, compiled);
        if (!inserted) {
            return it->second; // another thread got there first; share its copy
        }
        cache.insertionOrder.push_back(key);
        if (cache.insertionOrder.size() > kRegexCacheCapacity) {
            cache.byPattern.erase(cache.insertionOrder.front());
            cache.insertionOrder.pop_front();
        }
    }
    if (!compiled) {
        Log::Warning(warning);
    }
    return compiled;
}

} // namespace engine
