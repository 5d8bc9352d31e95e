/*
 * Tests the SDK's general helpers: query strings and request URLs, time zone and clock readings,
 * record keys, files and directories, and device facts. Functions that depend on their arguments
 * alone are mostly checked with tables of cases. Others read process-wide state, namely the TZ
 * variable, the engine's wall clock and its streaming assets path, so the tests set that state
 * first, and clock and path are put back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/errors.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "platform/engine/time.h"
#include "sdk/api/util/sdk_common_util.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using WySdk::Api::SdkCommonUtil;
using WySdk::Api::TextMap;
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs ToPairs(const TextMap& map) {
    return Pairs(map.begin(), map.end());
}

TEST(SdkCommonUtil, ParseQueryStringReadsQueryOrFragmentWithoutDecoding) {
    struct Case {
        const char* url;
        Pairs expected;
    };
    // The query is used if it has content, otherwise the fragment: ?#a=1 gives a=1, but ?a=1#b=2
    // ignores b. A repeated name joins its values with a comma, so a=1&b=2&a=3 gives a the value
    // 1,3. A pair splits at its first equals sign, so a=b=c has the value b=c. A pair without a
    // name turns its value into the name, so =v becomes v with an empty value, while a lone =
    // vanishes.
    const Case cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"http://x.com/p?a=1&b=2&a=3", {{"a", "1,3"}, {"b", "2"}}},
        {"http://x.com/p#a=1", {{"a", "1"}}},
        {"http://x.com/p?#a=1", {{"a", "1"}}},
        {"http://x.com/p?a=1#b=2", {{"a", "1"}}},
        {"http://x.com/p?a&b=2", {{"a", ""}, {"b", "2"}}},
        {"http://x.com/p?a=b=c&&c=%20d", {{"a", "b=c"}, {"c", "%20d"}}},
        {"http://x.com/p?a=1&=&=v&a=", {{"a", "1,"}, {"v", ""}}},
        {"http://x.com/p?x?a=1&b=2?c=3", {{"a", "1"}, {"b", "2"}}},
        {"http://x.com/p", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPairs(SdkCommonUtil::ParseQueryString(c.url)), c.expected) << c.url;
    }
    // Blank text gives an empty map, but a URL without a scheme or host, with a scheme that starts
    // with a digit or with a space in the host is refused.
    for (const char* bad : {"a=1&b=2", "/relative?a=1", "http://?a=1", "1http://x?a=1", "http://x y?a=1"}) {
        EXPECT_THROW(SdkCommonUtil::ParseQueryString(bad), engine::FormatError) << bad;
    }
}

TEST(SdkCommonUtil, GetRequestUrlEscapesPairsInMapOrder) {
    const TextMap text{{"name", "a b"}, {"q", "x&y=z/é"}};
    // A space becomes +, and é is escaped as its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(SdkCommonUtil::GetRequestUrl("http://h/p", text), "http://h/p?name=a+b&q=x%26y%3Dz%2F%C3%A9");
    // A URL that already has a ? is continued with & instead.
    EXPECT_EQ(SdkCommonUtil::GetRequestUrl("http://h/p?k=1", text),
              "http://h/p?k=1&name=a+b&q=x%26y%3Dz%2F%C3%A9");
    const std::vector<std::pair<std::string, int>> numbers{{"z", 2}, {"a~b", -1}};
    EXPECT_EQ(SdkCommonUtil::GetRequestUrl("h", numbers), "h?z=2&a~b=-1");
    EXPECT_EQ(SdkCommonUtil::GetRequestUrl("h", TextMap{}), "h?");
}

TEST(SdkCommonUtil, GetTimeZoneIsTheStandardOffsetTruncatedTowardZero) {
    struct Case {
        const char* tz;
        std::int32_t hours;
    };
    // TZ texts count hours west of UTC, so IST-5:30 lies 5.5 hours east and gives 5. The zone at
    // -3.5 hours gives -3, where rounding down would give -4. The last zone has daylight time, yet
    // the result stays at its standard -5.
    for (const Case& c : {Case{"UTC0", 0}, Case{"IST-5:30", 5}, Case{"<-0330>3:30", -3}, Case{"JST-9", 9},
                          Case{"EST5EDT,M3.2.0,M11.1.0", -5}}) {
        nibtest::ScopedEnv tz("TZ", c.tz);
        EXPECT_EQ(SdkCommonUtil::GetTimeZone(), c.hours) << c.tz;
    }
}

// Freezes the engine's wall clock at 2024-02-29 13:05:09.123 UTC and restores the default clock
// afterwards, so that later tests do not run on the frozen time.
class SdkCommonUtilClock : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace std::chrono;
        const sys_time<milliseconds> at = sys_days{2024y / 2 / 29} + 13h + 5min + 9s + 123ms;
        engine::Clocks::SetWallClock([at] { return system_clock::time_point(at); });
    }
    void TearDown() override { engine::Clocks::ResetToDefaults(); }
};

TEST_F(SdkCommonUtilClock, NowFormsFollowTheWallClockAndLocalZone) {
    EXPECT_EQ(SdkCommonUtil::GetNowMillisecondTimestamp(), 1709211909123);
    EXPECT_EQ(SdkCommonUtil::GetNowSsecondTimestamp(), 1709211909);
    {
        nibtest::ScopedEnv tz("TZ", "UTC0");
        EXPECT_EQ(SdkCommonUtil::GetNowDatestamp(), "2024-02-29 13:05:09");
    }
    nibtest::ScopedEnv tz("TZ", "JST-9");
    EXPECT_EQ(SdkCommonUtil::GetNowDatestamp(), "2024-02-29 22:05:09");

    using namespace std::chrono;
    // TZ is still JST-9 here, so these results also show that the conversion ignores the local
    // zone.
    EXPECT_EQ(SdkCommonUtil::ConvertIntDateTimeUtc(0), sys_days{1970y / 1 / 1});
    EXPECT_EQ(SdkCommonUtil::ConvertIntDateTimeUtc(1709211909), sys_days{2024y / 2 / 29} + 13h + 5min + 9s);
    EXPECT_EQ(SdkCommonUtil::ConvertIntDateTimeUtc(-1), sys_days{1969y / 12 / 31} + 23h + 59min + 59s);
}

// The expected keys follow from multiplying (byte + 1) over the 16 bytes and subtracting the
// ticks, in 64 bits that wrap. Sixteen ones give 2 to the 16th, hex 10000. Sixteen 0xFF give 256
// to the 16th, which wraps to 0. Zero bytes with 2 ticks give 1 - 2, which is sixteen f digits.
TEST(SdkCommonUtil, RecordKeyIsWrappedProductMinusTicksInHex) {
    std::array<std::uint8_t, 16> zeros{};
    std::array<std::uint8_t, 16> ones{};
    ones.fill(1);
    std::array<std::uint8_t, 16> full{};
    full.fill(0xFF);
    struct Case {
        const std::array<std::uint8_t, 16>* guid;
        std::int64_t ticks;
        const char* key;
    };
    for (const Case& c : {Case{&zeros, 0, "1"}, Case{&zeros, 1, "0"}, Case{&zeros, 2, "ffffffffffffffff"},
                          Case{&ones, 0, "10000"}, Case{&ones, 0x10000, "0"}, Case{&full, 0, "0"},
                          Case{&zeros, 638000000000000000, "f7255e61594d0001"}}) {
        EXPECT_EQ(SdkCommonUtil::RecordKeyFrom(*c.guid, c.ticks), c.key) << c.ticks;
    }
    const std::string key = SdkCommonUtil::GenerateRecordKey();
    EXPECT_FALSE(key.empty());
    // A 64-bit value has at most 16 hex digits and leading zeros are not written, so the length
    // has just an upper limit.
    EXPECT_LE(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
}

TEST(SdkCommonUtil, FilesAndDirectories) {
    nibtest::TempDir dir;
    const auto nested = dir / "a/b/c";
    EXPECT_TRUE(SdkCommonUtil::CheckDir(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(SdkCommonUtil::CheckDir(nested));
    // The length is passed because a string built from the literal alone would stop at the zero
    // byte.
    const auto file = dir.Write("f.bin", std::string("x\0y", 3));
    // A file in the way makes CheckDir return false, and so does a path beneath that file; neither
    // case throws.
    EXPECT_FALSE(SdkCommonUtil::CheckDir(file));
    EXPECT_FALSE(SdkCommonUtil::CheckDir(file / "sub"));

    EXPECT_EQ(SdkCommonUtil::FileContent(file), std::optional<std::string>(std::string("x\0y", 3)));
    EXPECT_EQ(SdkCommonUtil::FileContent(dir / "missing"), std::nullopt);
    EXPECT_EQ(SdkCommonUtil::FileContent(nested), std::nullopt);

    const auto config = dir / "WySdk/Editor/AndroidAPI/Config";
    std::filesystem::create_directories(config / "xiaomi");
    std::filesystem::create_directories(config / "huawei/inner");
    // This plain file and the nested inner folder must not show up in the listing, which takes
    // direct subdirectories alone.
    dir.Write("WySdk/Editor/AndroidAPI/Config/readme.txt", "");
    EXPECT_EQ(SdkCommonUtil::GetConfigSubDirNames(config), (std::vector<std::string>{"huawei", "xiaomi"}));
    EXPECT_TRUE(SdkCommonUtil::GetConfigSubDirNames(dir / "missing").empty());

    const auto previous = engine::Paths::StreamingAssetsPath();
    // GetPulishChannels finds the same Config folder below the streaming assets path, so that
    // shared path points at the temporary directory for one call and is then restored.
    engine::Paths::SetStreamingAssetsPath(dir.Path());
    EXPECT_EQ(SdkCommonUtil::GetPulishChannels(), (std::vector<std::string>{"huawei", "xiaomi"}));
    engine::Paths::SetStreamingAssetsPath(previous);
}

TEST(SdkCommonUtil, DeviceFactsComeFromTheEngine) {
    engine::Device::SetUniqueIdentifier("device-1");
    EXPECT_EQ(SdkCommonUtil::GetDeviceUniqueIdentifier(), "device-1");
    engine::ResetProcessState();
    // These two vary with the machine, so the test asks only that they are not empty.
    EXPECT_FALSE(SdkCommonUtil::GetOsVersion().empty());
    EXPECT_FALSE(SdkCommonUtil::GetDeviceModel().empty());
}

} // namespace
