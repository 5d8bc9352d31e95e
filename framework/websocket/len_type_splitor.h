#pragma once
// LenTypeSplitor: the splitter of the length-and-type framing (little-endian signed length, then
// signed type, then length - type width payload bytes). Message boundaries of the transport play no
// part: frames are cut from a byte stream.

#include <cstdint>
#include <memory>

#include "framework/websocket/imsg_split.h"

namespace MirelFramework {

class LenTypeSplitor : public IMsgSplit {
public:
    // The largest declared length accepted by default: 16 MiB.
    static constexpr std::int32_t kDefaultMaxFrameLength = 16 * 1024 * 1024;

    // Widths of the length and type fields in bytes (1 to 4 each; the framing uses 4 and 2) and the
    // largest declared length. Throws engine::ArgumentError for other widths or a cap below the
    // type width.
    LenTypeSplitor(int lenByteCnt = 4, int typeByteCnt = 2,
                   std::int32_t maxFrameLength = kDefaultMaxFrameLength);

    // See IMsgSplit. Throws engine::FormatError when the declared length is below the type width
    // or above maxFrameLength (a protocol error; the position is then unchanged).
    std::shared_ptr<MessageData> Split(MemoryStream& stream) override;

    int LenByteCnt() const { return lenByteCnt_; }
    int TypeByteCnt() const { return typeByteCnt_; }
    std::int32_t MaxFrameLength() const { return maxFrameLength_; }

private:
    int lenByteCnt_;
    int typeByteCnt_;
    std::int32_t maxFrameLength_;
};

} // namespace MirelFramework
