#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "sdk/api/debug/log_color.h"

namespace engine {
class Object;
}

namespace WySdk::Api {

// The SDK bridge's switchable logger: writes to the engine log only while Enable is on (off unless
// something turns it on).
class Debuger {
public:
    Debuger() = delete;

    static bool Enable();
    static void SetEnable(bool enable);

    // An information line; the context object is accepted for the caller's sake (the engine log
    // links no objects).
    static void Log(std::string_view message, const engine::Object* context = nullptr);
    // An information line wrapped in "<color=NAME>...</color>".
    static void Log(std::string_view message, LogColor color);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);
    // An exception entry.
    static void LogException(const std::exception& exception, const engine::Object* sender = nullptr);

    // Asks for a debugging pause whether Enable is on or off; it reaches the break handler.
    static void Break();
    // The handler of Break (nothing by default; a debugger integration installs one).
    static void SetBreakHandler(std::function<void()> handler);
    // Does nothing.
    static void Clear() {}
};

} // namespace WySdk::Api
