#include "platform/engine/clipboard.h"

#include <utility>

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

void Clipboard::ResetForTests() {
    Buffer().clear();
}

} // namespace engine
