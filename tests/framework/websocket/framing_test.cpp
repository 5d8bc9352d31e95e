/*
 * Checks message framing: serializing a message, cutting a stream back into messages, and the
 * buffer that keeps unread bytes between reads. A frame is a 4-byte little-endian length, a 2-byte
 * type and the payload, and the length counts type and payload but not itself. Small helpers build
 * streams and bare headers, so that cut-off frames and bad lengths can be tried.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/websocket/byte_buffer.h"
#include "framework/websocket/len_type_splitor.h"
#include "framework/websocket/memory_stream.h"
#include "framework/websocket/message_data.h"
#include "platform/engine/errors.h"

namespace {

using MirelFramework::ByteBuffer;
using MirelFramework::LenTypeSplitor;
using MirelFramework::MemoryStream;
using MirelFramework::MessageData;
using Bytes = std::vector<std::uint8_t>;

MemoryStream StreamOf(const Bytes& bytes) {
    MemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end, so without this a split would find nothing to read.
    stream.SetPosition(0);
    return stream;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A frame with a declared length of length (payload bytes follow only if given).
Bytes Header(std::int32_t length, std::int16_t type = 1) {
    // The unsigned copy keeps the bit pattern of a negative length, so -1 becomes four FF bytes.
    const auto l = static_cast<std::uint32_t>(length);
    const auto t = static_cast<std::uint16_t>(type);
    return {static_cast<std::uint8_t>(l),       static_cast<std::uint8_t>(l >> 8),
            static_cast<std::uint8_t>(l >> 16), static_cast<std::uint8_t>(l >> 24),
            static_cast<std::uint8_t>(t),       static_cast<std::uint8_t>(t >> 8)};
}

TEST(MessageData, SerializesLengthTypeAndPayloadLittleEndian) {
    // The length 5 is 2 for the type plus 3 for the payload. 40000 is 0x9C40, so 40 goes first.
    EXPECT_EQ(MessageData(40000, {7, 8, 9}).Serialize(), (Bytes{5, 0, 0, 0, 0x40, 0x9C, 7, 8, 9}));
    EXPECT_EQ(MessageData(-2, {}).Serialize(), (Bytes{2, 0, 0, 0, 0xFE, 0xFF}));
    // The type takes two bytes even when its value needs more, so the size is 4 + 2 + 300.
    EXPECT_EQ(MessageData(0x12345, Bytes(300)).Serialize().size(), 306u);
    EXPECT_EQ(MessageData(0x12345, Bytes(300)).Serialize()[1], 1); // 302 = 0x012E
    EXPECT_EQ(MessageData(3, Bytes(4)).ToString(), "type=[3] data_length=[4]");
}

TEST(MessageData, GetDataIsNullEmptyOrTheValueAndRefusesOtherTypes) {
    MessageData message;
    // A message with no decoded value gives null; the error is kept for a value of another type
    // than the one asked for.
    EXPECT_EQ(message.GetData<std::string>(), nullptr);
    message.Data = std::string("decoded");
    ASSERT_NE(message.GetData<std::string>(), nullptr);
    EXPECT_EQ(*message.GetData<std::string>(), "decoded");
    EXPECT_THROW(message.GetData<int>(), engine::InvalidOperationError);
}

TEST(LenTypeSplitor, CutsWholeFramesAndWaitsForIncompleteOnes) {
    const Bytes first = MessageData(40000, {1, 2}).Serialize();
    const Bytes second = MessageData(5, {}).Serialize();
    MemoryStream stream = StreamOf(Concat(first, second));
    LenTypeSplitor splitter;

    auto a = splitter.Split(stream);
    ASSERT_NE(a, nullptr);
    // 40000 doesn't fit a signed 16-bit type and comes back as 40000 - 65536 = -25536.
    EXPECT_EQ(a->type, -25536);
    EXPECT_EQ(a->dataBytes, (Bytes{1, 2}));
    auto b = splitter.Split(stream);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, 5);
    EXPECT_TRUE(b->dataBytes.empty());
    // Null at the end of the stream is the same answer as for a partial frame: wait for more
    // bytes.
    EXPECT_EQ(splitter.Split(stream), nullptr);

    // Every strict prefix of a frame is incomplete and leaves the position alone.
    for (std::size_t n = 0; n < first.size(); ++n) {
        SCOPED_TRACE(n);
        MemoryStream part = StreamOf(Bytes(first.begin(), first.begin() + static_cast<long>(n)));
        EXPECT_EQ(splitter.Split(part), nullptr);
        EXPECT_EQ(part.Position(), 0u);
    }
}

TEST(LenTypeSplitor, ADeclaredLengthOutOfRangeIsAProtocolError) {
    // The cap on the declared length is 100. The length includes the 2-byte type, so 2 is the
    // smallest valid value and 1 must fail.
    LenTypeSplitor splitter(4, 2, 100);
    for (std::int32_t length : {1, 0, -1, std::numeric_limits<std::int32_t>::min(), 101,
                                std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(length);
        // Only the header is supplied, so the error has to come from the length itself, before any
        // payload arrives.
        MemoryStream stream = StreamOf(Header(length));
        EXPECT_THROW(splitter.Split(stream), engine::FormatError);
        EXPECT_EQ(stream.Position(), 0u);
    }
    // The cap covers the type too, so a length of 100 carries 98 bytes of payload.
    MemoryStream atCap = StreamOf(Concat(Header(100), Bytes(98, 3)));
    auto message = splitter.Split(atCap);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->dataBytes.size(), 98u);

    // The default cap is 16 MiB, checked as soon as the length field is in.
    LenTypeSplitor standard;
    // One above the cap throws although no payload has arrived, while a length exactly on it only
    // waits.
    MemoryStream huge = StreamOf(Header(16 * 1024 * 1024 + 1));
    EXPECT_THROW(standard.Split(huge), engine::FormatError);
    MemoryStream large = StreamOf(Header(16 * 1024 * 1024));
    EXPECT_EQ(standard.Split(large), nullptr); // allowed, just incomplete
}

TEST(ByteBuffer, CompactMovesTheUnreadRestToTheFront) {
    ByteBuffer buffer(8);
    const Bytes bytes{1, 2, 3, 4, 5};
    buffer.PrepareWrite().Write(bytes, 0, 5).PrepareRead();
    std::uint8_t out[3];
    buffer.Stream().Read(out, 3);
    // Of five bytes written, three were read. The remaining 4 and 5 move to index 0 and 1, and the
    // position ends at 2, behind them, ready for appending.
    buffer.Compact();
    EXPECT_EQ(buffer.Stream().Length(), 2u);
    EXPECT_EQ(buffer.Position(), 2u);
    EXPECT_EQ(buffer.Stream().Data()[0], 4);
    EXPECT_EQ(buffer.Stream().Data()[1], 5);
    // Appends one byte from offset 4 of bytes, a 5, behind the kept ones, so 4, 5, 5 are unread.
    buffer.PrepareWrite().Write(bytes, 4, 1).PrepareRead();
    EXPECT_EQ(buffer.Remaining(), 3u);
    EXPECT_EQ(buffer.Stream().Data()[2], 5);
    // Offset 3 plus count 3 is 6, past the end of the five source bytes.
    EXPECT_THROW(buffer.Write(bytes, 3, 3), engine::ArgumentError);
    buffer.Clear();
    EXPECT_FALSE(buffer.HasRemaining());
    EXPECT_EQ(buffer.Stream().Length(), 0u);
}

} // namespace
