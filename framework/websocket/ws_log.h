#pragma once
// WSLog: the WebSocket client's log lines, each tagged "[WS] ", written straight to the engine log.

#include <exception>
#include <string>
#include <string_view>

namespace MirelFramework {

struct WebSocketPerfStats;

// All members are static.
class WSLog {
public:
    // Information lines are written only while this is set.
    static bool enabled;
    // Timing lines (LogPref) are written only while this is set.
    static bool prefEnabled;

    // "[WS] " + message as information, when enabled.
    static void Log(std::string_view message);
    // "[WS] " + the record's text as information, when prefEnabled.
    static void LogPref(const WebSocketPerfStats& stats);
    // "[WS] " + message as an error.
    static void LogError(std::string_view message);
    // "[WS] " + the exception's full text (type and message) as an error.
    static void LogException(const std::exception& ex);
    // Reports a false condition as an assertion with "[WS] " + message.
    static void Assert(bool condition, std::string_view message);
    // Does nothing: there is no editor.
    static void LogExceptionInEditor(const std::exception& ex);

    // The full text of an exception as LogException writes it: "<type>: <message>".
    static std::string ExceptionText(const std::exception& ex);
};

} // namespace MirelFramework
