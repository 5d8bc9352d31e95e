#pragma once
// A set of 32 flags, bit numbers 0 to 31, that converts to and from its int32 mask.

#include <cstdint>

namespace MirelFramework {

// 32 flags in one int32.
class BitMask32 {
public:
    BitMask32(std::int32_t mask = 0) : _mask(mask) {}
    operator std::int32_t() const { return _mask; }

    // Each throws engine::ArgumentError "<bit> is out of range[0-31]" for a bit outside 0..31.
    void Set(int bit);
    void UnSet(int bit);
    void Reverse(int bit);
    bool IsSet(int bit) const;

    // Flips all 32 bits.
    void Inverse() { _mask = ~_mask; }

private:
    static std::uint32_t Bit(int bit);

    std::int32_t _mask;
};

} // namespace MirelFramework
