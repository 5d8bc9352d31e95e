/*
 * Collects received bytes until whole messages can be cut from them. A round is PrepareWrite,
 * Write, PrepareRead, reading through Stream(), then Compact or Clear. One position in stream_
 * serves both reading and writing, so skipping a Prepare call makes the next step work at the
 * wrong place.
 */
#include "framework/websocket/byte_buffer.h"

#include <cstring>

#include "platform/engine/errors.h"

namespace MirelFramework {

ByteBuffer::ByteBuffer(std::size_t maxLength) {
    stream_.Reserve(maxLength);
}

ByteBuffer& ByteBuffer::Clear() {
    stream_.SetPosition(0);
    stream_.SetLength(0);
    return *this;
}

ByteBuffer& ByteBuffer::Write(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t count) {
    // Testing start first keeps the subtraction from wrapping: with 4 bytes and start 5, 4 - 5
    // would be a huge unsigned number.
    if (start > bytes.size() || count > bytes.size() - start) {
        throw engine::ArgumentError("ByteBuffer.Write: range outside the array");
    }
    stream_.Write(bytes.data() + start, count);
    return *this;
}

ByteBuffer& ByteBuffer::PrepareRead() {
    stream_.SetPosition(0);
    return *this;
}

ByteBuffer& ByteBuffer::PrepareWrite() {
    stream_.SetPosition(stream_.Length());
    return *this;
}

ByteBuffer& ByteBuffer::Compact() {
    const std::size_t remaining = stream_.Remaining();
    // Bytes already read stay in the stream in this case; the caller uses Clear to drop them.
    if (remaining == 0) {
        return *this;
    }
    // In place, overlapping ranges allowed, so no scratch array is needed.
    std::memmove(stream_.Data(), stream_.Data() + stream_.Position(), remaining);
    // With 10 bytes and position 9, one byte moves to the front, and length and position both
    // become 1.
    stream_.SetLength(remaining);
    stream_.SetPosition(remaining);
    return *this;
}

} // namespace MirelFramework
