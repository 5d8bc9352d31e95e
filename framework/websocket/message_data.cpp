/*
 * Turns a message into its wire frame and into a short text for logs.
 */
#include "framework/websocket/message_data.h"

#include <cstring>
#include <limits>

#include "platform/engine/format.h"

namespace MirelFramework {

std::vector<std::uint8_t> MessageData::Serialize() const {
    // The length field also counts the two type bytes, so the largest payload is 2147483645 bytes.
    // A receiver's own frame cap may be far lower and is not checked here.
    if (dataBytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - 2)) {
        throw engine::ArgumentError("MessageData payload too long for a frame");
    }
    const auto length = static_cast<std::uint32_t>(dataBytes.size() + 2);
    // Keeps the low 16 bits: type -1 travels as FF FF, and 65535 gives the same bytes, which a
    // signed reader sees as -1.
    const auto wireType = static_cast<std::uint16_t>(static_cast<std::uint32_t>(type) & 0xFFFFu);
    std::vector<std::uint8_t> frame(dataBytes.size() + 6);
    // Shifting byte by byte gives little-endian order on every host. Type 258 with 3 payload bytes
    // gives 05 00 00 00 02 01 and then the payload.
    frame[0] = static_cast<std::uint8_t>(length);
    frame[1] = static_cast<std::uint8_t>(length >> 8);
    frame[2] = static_cast<std::uint8_t>(length >> 16);
    frame[3] = static_cast<std::uint8_t>(length >> 24);
    frame[4] = static_cast<std::uint8_t>(wireType);
    frame[5] = static_cast<std::uint8_t>(wireType >> 8);
    if (!dataBytes.empty()) {
        std::memcpy(frame.data() + 6, dataBytes.data(), dataBytes.size());
    }
    return frame;
}

std::string MessageData::ToString() const {
    return engine::Format("type=[{0}] data_length=[{1}]", type, dataBytes.size());
}

} // namespace MirelFramework
