/*
 * Tests the stored form of local data, in bytes and as Base64 text, together with the strict
 * Base64 and UTF-8 checks. Saving XORs the data with the deployment key, deflates it and puts a
 * two-byte header in front; loading reverses this when the header is there and otherwise returns
 * the bytes as they are. The text processor works on top of the byte processor and hands back its
 * input when that does not decode.
 */
#include <zlib.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "framework/codec/base64.h"
#include "framework/codec/base64_processor.h"
#include "framework/codec/byte_processor.h"
#include "framework/codec/compress_util.h"
#include "platform/engine/errors.h"
#include "tests/support/framework/test_deployment.h"

namespace {

using MirelFramework::Base64Processor;
using MirelFramework::ByteArray;
using MirelFramework::ByteProcessor;
using MirelFramework::ByteSpan;

ByteArray Bytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}

// The output must fit in 64 KiB for inflate to reach Z_STREAM_END. Bytes after the stream are not
// checked here.
ByteArray RawInflate(ByteSpan stream) {
    z_stream z;
    std::memset(&z, 0, sizeof(z));
    inflateInit2(&z, -15);
    ByteArray out(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

class LocalDataTest : public codectest::DeploymentTest {
protected:
    // Must stay declared before text, which is built from it: members are initialised in
    // declaration order.
    ByteProcessor bytes;
    Base64Processor text{bytes};
};

TEST_F(LocalDataTest, ByteFormIsHeaderThenDeflateOfDataXorTheDeploymentKey) {
    const ByteArray data = Bytes("the quick brown fox jumps over the lazy dog");
    const ByteArray encoded = bytes.BeforeSerialize(data);
    ASSERT_GE(encoded.size(), 2u);
    EXPECT_EQ(encoded[0], 0x78);
    EXPECT_EQ(encoded[1], 0x9C);
    ByteArray unxored = RawInflate(ByteSpan(encoded).subspan(2));
    const std::string key = codectest::kLocalDataKey;
    ASSERT_EQ(unxored.size(), data.size());
    for (std::size_t i = 0; i < unxored.size(); ++i) {
        // XOR is its own inverse, so applying the key again restores the data; the modulo starts
        // the key over when the data is longer.
        unxored[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
    }
    EXPECT_EQ(unxored, data);
}

TEST_F(LocalDataTest, BothProcessorsRoundTrip) {
    const std::string inputs[] = {"", "a", "{\"level\": 12, \"coins\": 300}",
                                  "h\xC3\xA9llo \xE4\xB8\x96\xE7\x95\x8C", std::string(100000, 'q')};
    for (const std::string& input : inputs) {
        EXPECT_EQ(bytes.AfterDeserialize(bytes.BeforeSerialize(Bytes(input))), Bytes(input)) << input.size();
        EXPECT_EQ(text.AfterDeserialize(text.BeforeSerialize(input)), input) << input.size();
    }
}

TEST_F(LocalDataTest, PlainBytesPassThroughAfterDeserialize) {
    // Each input misses the 78 9C header in its own way: empty, cut after one byte, wrong second
    // byte, swapped bytes, or ordinary text.
    const ByteArray plain[] = {
        {}, {0x78}, {0x78, 0x9D, 0x01}, {0x9C, 0x78, 0x01}, Bytes("{\"plain\": true}")};
    for (const ByteArray& data : plain) {
        EXPECT_EQ(bytes.AfterDeserialize(data), data);
    }
}

TEST_F(LocalDataTest, TextThatDoesNotDecodeComesBackUnchanged) {
    // Built with the byte processor, because the key and header must be right for the load to get
    // as far as the UTF-8 check.
    const std::string notUtf8 = MirelFramework::ToBase64(bytes.BeforeSerialize(Bytes("\xFF\xFE broken")));
    const std::string corrupt = MirelFramework::ToBase64(ByteArray{0x78, 0x9C, 0xFF, 0xFF, 0xFF});
    // "abcd" decodes to 69 B7 1D, where B7 is a continuation byte with no lead byte before it.
    const std::string inputs[] = {
        "not base64 at all!",
        "abc",   // not whole groups of four
        "ab=c",  // padding inside
        "abcd",  // Base64 of bytes that are not UTF-8
        notUtf8, // decodes and inflates, but to bytes that are not UTF-8
        corrupt, // the header, then no deflate stream
    };
    for (const std::string& input : inputs) {
        EXPECT_EQ(text.AfterDeserialize(input), input);
    }
    // Base64 of plain UTF-8 bytes: the bytes pass through and are the text.
    EXPECT_EQ(text.AfterDeserialize("aGk="), "hi");
}

TEST_F(LocalDataTest, InflateLimitHoldsForLocalData) {
    const ByteArray encoded = bytes.BeforeSerialize(ByteArray(5000, 0x20));
    MirelFramework::CompressUtil::SetInflateLimit(4096);
    // The same oversized data throws in the byte form, while the text form below treats it as text
    // that does not decode.
    EXPECT_THROW(bytes.AfterDeserialize(encoded), engine::IoError);
    const std::string encodedText = MirelFramework::ToBase64(encoded);
    EXPECT_EQ(text.AfterDeserialize(encodedText), encodedText);
}

TEST_F(LocalDataTest, MissingDeploymentIsAClearError) {
    RemoveDeployment();
    try {
        bytes.BeforeSerialize(Bytes("x"));
        ADD_FAILURE() << "no error without a deployment";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("\"deployment\" is missing"), std::string::npos) << e.what();
    }
    // 03 00 is a complete deflate stream of no data, so the input is well formed and only the
    // absent deployment can fail. Unlike a decoding error, this one must come out of the text form
    // as an exception.
    EXPECT_THROW(text.AfterDeserialize(MirelFramework::ToBase64(ByteArray{0x78, 0x9C, 0x03, 0x00})),
                 engine::InvalidOperationError);
}

TEST(Base64, DecodesOnlyStrictBase64) {
    EXPECT_EQ(MirelFramework::ToBase64(Bytes("hello!?")), "aGVsbG8hPw==");
    // Line breaks and spaces between the characters are skipped, even in the middle of a group.
    EXPECT_EQ(MirelFramework::FromBase64("aGVs\r\nbG8h Pw=="), Bytes("hello!?"));
    EXPECT_EQ(MirelFramework::FromBase64(""), ByteArray{});
    // In turn: two incomplete groups, too much padding, padding alone, padding inside a group, and
    // a character outside the alphabet.
    for (const char* bad : {"a", "aGV", "a===", "====", "aG=s", "aGVs*G8h"}) {
        EXPECT_FALSE(MirelFramework::FromBase64(bad).has_value()) << bad;
    }
}

TEST(Utf8, StrictValidation) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // The rejected sequences are overlong forms of "/" in two and three bytes, the surrogate
    // U+D800, U+110000 just past the last code point, a lead byte with nothing after it, and a
    // lone continuation byte.
    const Case cases[] = {
        {"plain", true},         {"\xC3\xA9", true},      {"\xF0\x9F\x98\x80", true},  {"\xC0\xAF", false},
        {"\xE0\x80\xAF", false}, {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\xC3", false},
        {"\x80", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MirelFramework::IsValidUtf8(MirelFramework::AsBytes(c.bytes)), c.valid) << c.bytes;
    }
}

} // namespace
