/*
 * Cuts one length-prefixed message at a time from a stream that may end in the middle of a frame.
 * Split reads the length, checks its range, waits for the rest by returning null, and moves the
 * position only once the message is built. Callers can therefore append bytes and call again from
 * the same position.
 */
#include "framework/websocket/len_type_splitor.h"

#include "framework/websocket/memory_stream.h"
#include "framework/websocket/message_data.h"
#include "platform/engine/errors.h"
#include "platform/engine/format.h"

namespace MirelFramework {
namespace {

// A little-endian signed integer of width bytes (1 to 4).
std::int32_t ReadSigned(const std::uint8_t* bytes, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    const int unused = 32 - 8 * width;
    if (unused > 0) {
        // Sign-extend from the field's top bit.
        const std::uint32_t sign = 1u << (8 * width - 1);
        // For width 2 and bytes FE FF, value is 0xFFFE; the xor gives 0x7FFE, and subtracting
        // 0x8000 wraps to 0xFFFFFFFE, which is -2.
        value = (value ^ sign) - sign;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

LenTypeSplitor::LenTypeSplitor(int lenByteCnt, int typeByteCnt, std::int32_t maxFrameLength)
    : lenByteCnt_(lenByteCnt), typeByteCnt_(typeByteCnt), maxFrameLength_(maxFrameLength) {
    if (lenByteCnt < 1 || lenByteCnt > 4 || typeByteCnt < 1 || typeByteCnt > 4) {
        throw engine::ArgumentError("LenTypeSplitor: field widths must be 1 to 4 bytes");
    }
    // A lower cap would leave no length that Split could accept.
    if (maxFrameLength < typeByteCnt) {
        throw engine::ArgumentError("LenTypeSplitor: the frame length cap is below the type width");
    }
}

std::shared_ptr<MessageData> LenTypeSplitor::Split(MemoryStream& stream) {
    const std::size_t available = stream.Remaining();
    if (available < static_cast<std::size_t>(lenByteCnt_)) {
        return nullptr;
    }
    const std::uint8_t* at = stream.Data() + stream.Position();
    const std::int32_t length = ReadSigned(at, lenByteCnt_);
    // Checked before waiting for the body, so a bad length fails at once instead of buffering
    // towards it. It also rules out negative lengths, which the cast to size_t below relies on.
    if (length < typeByteCnt_ || length > maxFrameLength_) {
        throw engine::FormatError(
            engine::Format("frame length {0} outside {1}..{2}", length, typeByteCnt_, maxFrameLength_));
    }
    if (available - lenByteCnt_ < static_cast<std::size_t>(length)) {
        return nullptr; // incomplete
    }
    const std::int32_t type = ReadSigned(at + lenByteCnt_, typeByteCnt_);
    const std::uint8_t* payload = at + lenByteCnt_ + typeByteCnt_;
    // The payload is copied, so the message stays valid when the stream is compacted or cleared.
    auto message = std::make_shared<MessageData>(
        type, std::vector<std::uint8_t>(payload, payload + (length - typeByteCnt_)));
    // With widths 4 and 2, a length of 5 means 3 payload bytes, and the position moves by 9.
    stream.SetPosition(stream.Position() + lenByteCnt_ + length);
    return message;
}

} // namespace MirelFramework
