#pragma once
// Checks one track block before anything samples it. The sampling entry points trust their
// blocks; every block that reaches them has passed ValidateBlock over the bytes that hold it.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/clipcodec/block_format.h"

namespace clipcodec {

// Why a block was refused; None when it is valid.
enum class BlockError : std::uint8_t {
    None,
    Truncated,          // fewer bytes than the header or its byte size
    Misaligned,         // the block does not start on a 16-byte boundary
    WrongMagic,         // not a block of the expected kind
    TrackCountMismatch, // another track count than the clip header's
    BadHeader,          // no keys, unknown flags or reserved bits, bad rate or duration
    BadChannelBits,     // a track uses channel bits its kind does not have
    SizeMismatch,       // the byte size is not what the tracks take
    BadSample,          // a sample that is not finite, a rotation not of unit length or not
                        // in the hemisphere of its previous key
};

// A short English reason for an error ("wrong magic").
std::string_view BlockErrorText(BlockError error);

// Checks the block that starts at bytes[0]: its header, that it fits in bytes, its layout and
// every sample. trackCount is the number of tracks the clip header expects.
BlockError ValidateBlock(std::span<const std::uint8_t> bytes, BlockKind kind, std::uint32_t trackCount);

} // namespace clipcodec
