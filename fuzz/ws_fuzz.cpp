// Fuzzes the length-and-type frame splitter over arbitrary byte streams: the input is fed to a
// reassembly buffer in receive-sized pieces (sizes taken from the first byte), as the WebSocket
// client does, with a small frame length cap. Splitting must never crash, read out of bounds, go
// negative or hold more than a capped frame plus one receive; a bad length must surface as
// engine::FormatError with the position unchanged, and every frame cut must re-serialize to the
// bytes it came from.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "framework/websocket/byte_buffer.h"
#include "framework/websocket/len_type_splitor.h"
#include "framework/websocket/message_data.h"
#include "platform/engine/errors.h"

namespace {

constexpr std::int32_t kCap = 4096;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t piece = 1 + data[0] % 64;
    std::span<const std::uint8_t> input(data + 1, size - 1);
    MirelFramework::LenTypeSplitor splitter(4, 2, kCap);
    MirelFramework::ByteBuffer buffer(piece);

    for (std::size_t offset = 0; offset < input.size(); offset += piece) {
        const std::size_t count = std::min(piece, input.size() - offset);
        buffer.PrepareWrite().Write(input, offset, count).PrepareRead();
        try {
            for (;;) {
                const std::size_t before = buffer.Position();
                const std::uint8_t* start = buffer.Stream().Data() + before;
                auto message = splitter.Split(buffer.Stream());
                if (!message) {
                    if (buffer.Position() != before) {
                        std::abort();
                    }
                    break;
                }
                const auto frame = message->Serialize();
                if (buffer.Position() - before != frame.size() ||
                    std::memcmp(start, frame.data(), frame.size()) != 0) {
                    std::abort();
                }
            }
        } catch (const engine::FormatError&) {
            return 0; // a protocol error ends the connection
        }
        if (!buffer.HasRemaining()) {
            buffer.Clear();
        } else if (buffer.Position() > 0) {
            buffer.Compact();
        }
        if (buffer.Stream().Length() > static_cast<std::size_t>(kCap) + 4 + piece) {
            std::abort();
        }
    }
    return 0;
}
