/*
 * Keeps bytes in a vector with one position shared by Write and Read. Writing overwrites from the
 * position and grows the vector only when it runs past the end; reading stops at the end.
 */
#include "framework/websocket/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace MirelFramework {

void MemoryStream::Write(const std::uint8_t* bytes, std::size_t count) {
    // Without this return, an empty write at a position past the end would still lengthen the
    // stream.
    if (count == 0) {
        return;
    }
    if (position_ + count > bytes_.size()) {
        bytes_.resize(position_ + count);
    }
    std::memcpy(bytes_.data() + position_, bytes, count);
    position_ += count;
}

std::size_t MemoryStream::Read(std::uint8_t* out, std::size_t count) {
    const std::size_t n = std::min(count, Remaining());
    if (n > 0) {
        std::memcpy(out, bytes_.data() + position_, n);
        position_ += n;
    }
    return n;
}

} // namespace MirelFramework
