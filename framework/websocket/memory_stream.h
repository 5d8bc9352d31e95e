#pragma once
// MemoryStream: a growable in-memory byte stream with a read/write position.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MirelFramework {

class MemoryStream {
public:
    std::size_t Length() const { return bytes_.size(); }
    std::size_t Position() const { return position_; }
    // Moves the position; it may lie past the end (a write there fills the gap with zeros).
    void SetPosition(std::size_t position) { position_ = position; }
    // Cuts or zero-extends the stream; the position is kept (it may end up past the end).
    void SetLength(std::size_t length) { bytes_.resize(length); }
    // Bytes after the position.
    std::size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

    // Writes count bytes at the position, growing the stream as needed; the position moves past them.
    void Write(const std::uint8_t* bytes, std::size_t count);
    // Reads up to count bytes from the position into out; returns how many were read.
    std::size_t Read(std::uint8_t* out, std::size_t count);

    // The stream's bytes (Length() of them).
    const std::uint8_t* Data() const { return bytes_.data(); }
    std::uint8_t* Data() { return bytes_.data(); }
    // Keeps room for capacity bytes so that steady-state writes do not allocate.
    void Reserve(std::size_t capacity) { bytes_.reserve(capacity); }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace MirelFramework
