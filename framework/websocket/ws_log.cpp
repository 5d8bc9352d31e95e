/*
 * Puts the tag before each message and passes it to the engine log. The two static switches
 * silence only Log and LogPref; errors and assertions ignore them.
 */
#include "framework/websocket/ws_log.h"

#include <string>
#include <typeinfo>

#include "framework/websocket/websocket_perf_stats.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/process_state.h"

namespace MirelFramework {
namespace {

constexpr std::string_view kTag = "[WS] ";

std::string Tagged(std::string_view message) {
    std::string line(kTag);
    line += message;
    return line;
}

} // namespace

bool WSLog::enabled = true;
bool WSLog::prefEnabled = true;

void WSLog::Log(std::string_view message) {
    if (enabled) {
        engine::Log::Info(Tagged(message));
    }
}

void WSLog::LogPref(const WebSocketPerfStats& stats) {
    // Tested before ToString runs, so a disabled timing line costs no formatting.
    if (prefEnabled) {
        engine::Log::Info(Tagged(stats.ToString()));
    }
}

void WSLog::LogError(std::string_view message) {
    engine::Log::Error(Tagged(message));
}

void WSLog::LogException(const std::exception& ex) {
    engine::Log::Error(Tagged(ExceptionText(ex)));
}

void WSLog::Assert(bool condition, std::string_view message) {
    engine::Assert(condition, Tagged(message));
}

void WSLog::LogExceptionInEditor(const std::exception& ex) {
    (void)ex;
}

std::string WSLog::ExceptionText(const std::exception& ex) {
    // typeid on a reference to a polymorphic class yields the dynamic type, so an exception caught
    // as std::exception is still named by its derived class.
    return std::string(engine::FullTypeName(typeid(ex))) + ": " + ex.what();
}

// Restores both switches on a state reset, so a value set earlier does not carry over.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    WSLog::enabled = true;
    WSLog::prefEnabled = true;
})

} // namespace MirelFramework
