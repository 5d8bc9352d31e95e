/*
 * Sets, clears, flips and tests single flags, each through Bit, which checks the number before the
 * mask is written, so a throwing call leaves the flags unchanged.
 */
#include "framework/util/bit_mask32.h"

#include <string>

#include "platform/engine/errors.h"

namespace MirelFramework {

std::uint32_t BitMask32::Bit(int bit) {
    if (bit < 0 || bit > 31) {
        throw engine::ArgumentError(std::to_string(bit) + " is out of range[0-31]");
    }
    return std::uint32_t{1} << bit;
}

// The bit work is done unsigned so that bit 31 is well defined.
void BitMask32::Set(int bit) {
    _mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(_mask) | Bit(bit));
}

void BitMask32::UnSet(int bit) {
    // Clearing bit 2 of mask 5 leaves 1; a bit already clear stays clear.
    _mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(_mask) & ~Bit(bit));
}

void BitMask32::Reverse(int bit) {
    _mask = static_cast<std::int32_t>(static_cast<std::uint32_t>(_mask) ^ Bit(bit));
}

bool BitMask32::IsSet(int bit) const {
    return (static_cast<std::uint32_t>(_mask) & Bit(bit)) != 0;
}

} // namespace MirelFramework
