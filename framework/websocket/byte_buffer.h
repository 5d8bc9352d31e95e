#pragma once
// ByteBuffer: the receive side's reassembly buffer, a memory stream that is written at its end and
// read from its start, with the unread rest moved to the front between receives.

#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/websocket/memory_stream.h"

namespace MirelFramework {

class ByteBuffer {
public:
    // maxLength: the largest receive; that much room is kept from the start.
    explicit ByteBuffer(std::size_t maxLength);

    // Bytes after the position.
    std::size_t Remaining() const { return stream_.Remaining(); }
    bool HasRemaining() const { return Remaining() > 0; }
    MemoryStream& Stream() { return stream_; }
    std::size_t Position() const { return stream_.Position(); }

    // Empties the buffer: position 0, length 0.
    ByteBuffer& Clear();
    // Writes count bytes of bytes from start at the position. Throws engine::ArgumentError when
    // start and count do not lie within bytes.
    ByteBuffer& Write(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t count);
    // Position 0, to read from the start.
    ByteBuffer& PrepareRead();
    // Position at the end, to append.
    ByteBuffer& PrepareWrite();
    // Moves the bytes after the position to the front and cuts the rest; the position ends after
    // them. Does nothing when no bytes remain.
    ByteBuffer& Compact();

private:
    MemoryStream stream_;
};

} // namespace MirelFramework
