/*
 * Wraps libuuid's random generator, once as text and once as raw bytes.
 */
#include "platform/engine/guid.h"

#include <uuid/uuid.h>

namespace engine {

std::string NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    // 36 characters plus the terminating null that the library writes.
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

std::array<std::uint8_t, 16> NewGuidBytes() {
    uuid_t id;
    uuid_generate_random(id);
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = id[i];
    }
    return bytes;
}

} // namespace engine
