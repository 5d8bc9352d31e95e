/*
 * Holds the clipboard text in one process-wide string: SetText replaces it, Text returns a
 * reference to it, and a process reset empties it.
 */
#include "platform/engine/clipboard.h"

#include <utility>

#include "platform/engine/process_state.h"

namespace engine {
namespace {

std::string& Buffer() {
    static std::string buffer;
    return buffer;
}

} // namespace

const std::string& Clipboard::Text() {
    return Buffer();
}

void Clipboard::SetText(std::string text) {
    Buffer() = std::move(text);
}

NIB_PROCESS_RESET(engine::ResetStage::State, [] { Buffer().clear(); })

} // namespace engine
