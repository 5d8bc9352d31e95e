/*
 * Puts one fixed tag before the text and passes it to the engine log: i goes to Info, w to
 * Warning, e to Error.
 */
#include "framework/host/mirel_log.h"

#include <string>

#include "platform/engine/log.h"

namespace MirelFramework {
namespace {
std::string Prefixed(std::string_view text) {
    return "[Mirel] " + std::string(text);
}
} // namespace

void MirelLog::i(std::string_view text) {
    engine::Log::Info(Prefixed(text));
}
void MirelLog::w(std::string_view text) {
    engine::Log::Warning(Prefixed(text));
}
void MirelLog::e(std::string_view text) {
    engine::Log::Error(Prefixed(text));
}

} // namespace MirelFramework
