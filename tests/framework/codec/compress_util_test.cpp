/*
 * Checks the two compression forms against zlib itself and against each other, then their error
 * types and the size limit on inflated data. The format tests encode with CompressUtil and inflate
 * with zlib directly, so an encoder and decoder that share a mistake cannot hide it. The remaining
 * tests feed Decode round trips, broken streams and outputs on either side of the limit.
 */
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "framework/codec/compress_util.h"
#include "platform/engine/errors.h"
#include "platform/engine/log.h"
#include "tests/support/framework/test_deployment.h"

namespace {

using MirelFramework::ByteArray;
using MirelFramework::ByteSpan;
using MirelFramework::CompressMethod;
using MirelFramework::CompressUtil;

ByteArray Bytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}

// The same size and seed give the same bytes, as the mt19937 sequence is fixed by the standard.
// BadDataThrows relies on this when it builds its expected data a second time.
ByteArray RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    ByteArray bytes(size);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random() % 7); // compressible but not trivial
    }
    return bytes;
}

// The bytes zlib's own raw inflater makes of stream; fails the test unless the stream ends exactly at
// the last byte.
ByteArray ZlibRawInflateWhole(ByteSpan stream) {
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    // Negative window bits select raw deflate with a 32 KiB window: zlib then expects neither a
    // header nor a checksum.
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    // Z_FINISH reports Z_STREAM_END only if the whole result fits, so sources for this helper must
    // stay within 1 MiB.
    ByteArray out(1 << 20);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    // A checksum after the stream, such as zlib's usual four bytes, would be left unread here and
    // fail the check.
    EXPECT_EQ(z.avail_in, 0u) << "bytes follow the deflate stream";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

class CompressUtilTest : public codectest::DeploymentTest {};

TEST_F(CompressUtilTest, Rfc1950FormIsTheHeaderAndARawStreamWithoutChecksum) {
    const ByteArray source = Bytes("hello hello hello hello, deflate");
    const ByteArray encoded = CompressUtil::Encode(CompressMethod::DeflateRfc1950, source);
    // Stops the test on a shorter result, since the indexing and subspan below would run past its
    // end.
    ASSERT_GE(encoded.size(), 3u);
    EXPECT_EQ(encoded[0], 0x78);
    EXPECT_EQ(encoded[1], 0x9C);
    EXPECT_EQ(ZlibRawInflateWhole(ByteSpan(encoded).subspan(2)), source);
    EXPECT_EQ(ZlibRawInflateWhole(CompressUtil::Encode(CompressMethod::Deflate, source)), source);
}

TEST_F(CompressUtilTest, Rfc1950DecodeSkipsAnyTwoFirstBytes) {
    const ByteArray source = Bytes("payload behind some header");
    const ByteArray raw = CompressUtil::Encode(CompressMethod::Deflate, source);
    // Only 78 01 is a header zlib would accept; the other two pairs show that the bytes are
    // skipped without being checked.
    for (const auto& header : {ByteArray{0x00, 0x00}, ByteArray{0xFF, 0xFF}, ByteArray{0x78, 0x01}}) {
        ByteArray data = header;
        data.insert(data.end(), raw.begin(), raw.end());
        EXPECT_EQ(CompressUtil::Decode(CompressMethod::DeflateRfc1950, data), source);
    }
}

TEST_F(CompressUtilTest, BothMethodsRoundTrip) {
    const ByteArray inputs[] = {{}, {0x42}, Bytes("text"), RandomBytes(200000, 1)};
    for (CompressMethod method : {CompressMethod::Deflate, CompressMethod::DeflateRfc1950}) {
        for (const ByteArray& input : inputs) {
            EXPECT_EQ(CompressUtil::Decode(method, CompressUtil::Encode(method, input)), input)
                << "method " << static_cast<int>(method) << ", " << input.size() << " bytes";
        }
    }
}

TEST_F(CompressUtilTest, BadDataThrows) {
    const ByteArray stream = CompressUtil::Encode(CompressMethod::Deflate, RandomBytes(5000, 2));
    const ByteArray truncated(stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2));
    // The low three bits of 0xFF mark a final block of the reserved type, so decoding fails at the
    // first byte.
    EXPECT_THROW(CompressUtil::Decode(CompressMethod::Deflate, Bytes("\xFF\xFF\xFF not deflate")),
                 engine::IoError);
    EXPECT_THROW(CompressUtil::Decode(CompressMethod::Deflate, truncated), engine::IoError);
    // Even empty data encodes to at least one deflate block, so no input at all is an error and
    // not an empty result.
    EXPECT_THROW(CompressUtil::Decode(CompressMethod::Deflate, ByteArray{}), engine::IoError);
    // One byte cannot hold the two-byte header, which is reported as a bad argument and not as a
    // bad stream.
    EXPECT_THROW(CompressUtil::Decode(CompressMethod::DeflateRfc1950, ByteArray{0x78}),
                 engine::ArgumentError);
    // A failed decode leaves nothing behind for the next one.
    EXPECT_EQ(CompressUtil::Decode(CompressMethod::Deflate, stream), RandomBytes(5000, 2));
}

TEST_F(CompressUtilTest, InflateStopsAtTheConfiguredLimit) {
    EXPECT_EQ(CompressUtil::InflateLimit(), std::size_t{64} << 20);
    CompressUtil::SetInflateLimit(1000);
    const ByteArray atLimit(1000, 0);
    const ByteArray pastLimit(1001, 0);
    // The limit is inclusive: 1000 bytes decode under a limit of 1000, and 1001 throw.
    for (CompressMethod method : {CompressMethod::Deflate, CompressMethod::DeflateRfc1950}) {
        EXPECT_EQ(CompressUtil::Decode(method, CompressUtil::Encode(method, atLimit)), atLimit);
        try {
            CompressUtil::Decode(method, CompressUtil::Encode(method, pastLimit));
            ADD_FAILURE() << "no error past the limit";
        } catch (const engine::IoError& e) {
            EXPECT_NE(std::string(e.what()).find("limit of 1000 bytes"), std::string::npos) << e.what();
        }
    }
}

TEST_F(CompressUtilTest, UnregisteredMethodAssertsThenThrows) {
    engine::CaptureSink log;
    EXPECT_THROW(CompressUtil::Encode(static_cast<CompressMethod>(7), Bytes("x")), engine::ArgumentError);
    EXPECT_EQ(log.Count(engine::LogKind::Assert, "there is no algorithm named [7]"), 1u);
}

} // namespace
