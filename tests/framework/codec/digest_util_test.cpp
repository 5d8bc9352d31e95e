/*
 * Compares MD5 results with known digests for text, and the file digest with that of the same
 * content held in memory.
 */
#include <string>

#include <gtest/gtest.h>

#include "framework/codec/digest_util.h"
#include "platform/engine/errors.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using MirelFramework::DigestUtil;

TEST(DigestUtil, Md5TextIsLowerCaseHexOfTheUtf8Bytes) {
    struct Case {
        std::string text;
        std::string hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigestUtil::MD5String(c.text), c.hex) << c.text;
    }
    const auto raw = DigestUtil::MD5(MirelFramework::AsBytes("abc"));
    // The first and last raw bytes match the ends of the "abc" text form above, 90 and 72, which
    // fixes the byte order.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

TEST(DigestUtil, Md5FileHashesTheWholeFile) {
    nibtest::TempDir dir;
    const std::string content(200000, 'z'); // larger than one read piece
    const auto path = dir.Write("big.bin", content);
    EXPECT_EQ(DigestUtil::MD5File(path), DigestUtil::MD5String(content));
    EXPECT_THROW(DigestUtil::MD5File(dir / "missing.bin"), engine::IoError);
    // On Linux a directory can be opened for reading and fails only at the read, so this differs
    // from the missing file.
    EXPECT_THROW(DigestUtil::MD5File(dir.Path()), engine::IoError);
}

} // namespace
