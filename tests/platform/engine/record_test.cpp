/*
 * Describes small structs with NIB_RECORD and checks how ToJson writes them and FromJson reads
 * them back. Filled supplies one well-populated Profile, used for the exact text, the round trip
 * and the proof that failed reads change nothing. Reading is lenient within a valid object: a
 * field of the wrong type keeps its value and can be reported by path, while invalid text or a
 * root that is no object fails as a whole.
 */
#include "platform/engine/record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rec_test {

// The gap between the values shows that the JSON carries the underlying number: Gold is written as
// 3, and the text "Gold" is not accepted when reading.
enum class Tier : std::int16_t { Bronze = 1, Gold = 3 };

struct Item {
    std::string id;
    int count = 0;
    friend bool operator==(const Item&, const Item&) = default;
};
// These names become the JSON keys, in this order.
NIB_RECORD(Item, id, count)

struct Profile {
    // Several defaults differ from zero or empty, so a field that kept its default can be told
    // from one that was cleared.
    std::string name = "guest";
    int level = 1;
    std::uint64_t coins = 0;
    bool vip = false;
    float speed = 1.5f;
    double ratio = 0.25;
    Tier tier = Tier::Bronze;
    Item favourite;
    std::vector<Item> items;
    std::vector<int> scores;
    std::optional<Item> pending;
    std::optional<int> age;
    std::map<std::string, int> counters;
    friend bool operator==(const Profile&, const Profile&) = default;
};
NIB_RECORD(Profile, name, level, coins, vip, speed, ratio, tier, favourite, items, scores, pending, age,
           counters)

struct Small {
    // Narrow types with defaults of their own, so a refused number shows as 7, 80 or 2 and not as
    // a wrapped or zero value.
    std::int8_t tiny = 7;
    std::uint16_t port = 80;
    float f = 2.0f;
};
NIB_RECORD(Small, tiny, port, f)

} // namespace rec_test

namespace {

using engine::FromJson;
using engine::ToJson;
using rec_test::Profile;

// Gives each field except age a value other than its default, so a field lost in writing or
// reading changes the comparison. Age stays empty to cover null.
Profile Filled() {
    Profile p;
    p.name = "Ann";
    p.level = 12;
    // The largest value, 2^64 - 1, fits neither a signed 64-bit integer nor a double exactly, so a
    // detour through either would show.
    p.coins = std::numeric_limits<std::uint64_t>::max();
    p.vip = true;
    p.speed = 0.1f;
    p.ratio = 1e20;
    p.tier = rec_test::Tier::Gold;
    p.favourite = {"sword", 1};
    p.items = {{"gem", 3}, {"key", 0}};
    p.scores = {5, -7};
    p.pending = rec_test::Item{"box", 2};
    // Given as b, a on purpose: the map sorts its keys, so the text has a first.
    p.counters = {{"b", 2}, {"a", 1}};
    return p;
}

TEST(Record, WritesCompactJsonInDeclarationOrder) {
    EXPECT_EQ(ToJson(Filled()),
              R"({"name":"Ann","level":12,"coins":18446744073709551615,"vip":true,"speed":0.1,"ratio":1e+20,)"
              R"("tier":3,"favourite":{"id":"sword","count":1},"items":[{"id":"gem","count":3},)"
              R"({"id":"key","count":0}],"scores":[5,-7],"pending":{"id":"box","count":2},"age":null,)"
              R"("counters":{"a":1,"b":2}})");
    EXPECT_EQ(ToJson(rec_test::Item{"x", 1}, true), "{\n  \"id\": \"x\",\n  \"count\": 1\n}");
}

TEST(Record, RoundTripsEveryFieldKind) {
    const Profile original = Filled();
    Profile read;
    ASSERT_TRUE(FromJson(ToJson(original), read));
    EXPECT_EQ(read, original);
    EXPECT_EQ(ToJson(read, true), ToJson(original, true));
}

TEST(Record, ReadingIsLenientAndCanNameWhatItCouldNotRead) {
    // Most known fields have a wrong type or range here, even near misses such as 1 for a bool.
    // Unknown keys appear at the root and inside favourite, and neither makes the read fail.
    const char* text =
        R"({"extra":{"deep":[1,2]},"level":"high","name":5,"vip":1,"coins":-1,"tier":"Gold",)"
        R"("speed":"fast","items":{"id":"x"},"favourite":{"id":"cap","count":"2","unknown":1},"age":30})";
    Profile p;
    ASSERT_TRUE(FromJson(text, p));
    // Starts from the defaults, since of the whole text just these two values are usable.
    Profile want;
    want.favourite.id = "cap";
    want.age = 30;
    EXPECT_EQ(p, want);

    Profile again;
    std::vector<std::string> unread;
    ASSERT_TRUE(FromJson(text, again, unread));
    EXPECT_EQ(again, want);
    // The order follows the record and not the text, where level comes before name. Unknown keys
    // and absent fields are not listed.
    EXPECT_EQ(unread, (std::vector<std::string>{"name", "level", "coins", "vip", "speed", "tier",
                                                "favourite.count", "items"}));
}

TEST(Record, WrongElementsReadAsDefaultsAndNullClearsOptional) {
    Profile p;
    // Set beforehand to tell two cases apart: null empties pending, while the wrong type for age
    // leaves its 4 in place.
    p.pending = rec_test::Item{"old", 1};
    p.age = 4;
    ASSERT_TRUE(FromJson(R"({"scores":[1,"two",3.0,3.5],"items":[{"id":"a"},7],"pending":null,)"
                         R"("age":"x","counters":{"k":1,"bad":"v"}})",
                         p));
    // A bad element becomes 0 but keeps its place, so later indexes do not shift. The whole number
    // 3.0 is accepted for an int, 3.5 is not.
    EXPECT_EQ(p.scores, (std::vector<int>{1, 0, 3, 0}));
    EXPECT_EQ(p.items, (std::vector<rec_test::Item>{{"a", 0}, {"", 0}}));
    EXPECT_FALSE(p.pending.has_value());
    EXPECT_EQ(p.age, 4);
    EXPECT_EQ(p.counters, (std::map<std::string, int>{{"bad", 0}, {"k", 1}}));

    std::vector<std::string> unread;
    ASSERT_TRUE(FromJson(
        R"({"scores":[1,"two",3.5],"items":[{"id":"a"},{"count":[]}],"counters":{"bad":"v"}})", p, unread));
    // Paths use an index for list elements and a dot for fields and map keys, so a bad value deep
    // inside can be found.
    EXPECT_EQ(unread, (std::vector<std::string>{"items[1].count", "scores[1]", "scores[2]", "counters.bad"}));
}

TEST(Record, NumbersOutOfTheFieldRangeKeepDefaults) {
    struct Case {
        const char* json;
        int tiny;
        int port;
        float f;
    };
    // Numbers are checked against the field's range before they are stored: 128 is one past the
    // largest int8 and keeps 7, and 2^64 - 1 must not wrap to -1. A port of 2.0 is whole and reads
    // as 2, while 1.5 keeps 80. The last row has no f, so it stays 2.
    const Case cases[] = {
        {R"({"tiny":127,"port":65535,"f":-3})", 127, 65535, -3.0f},
        {R"({"tiny":128,"port":-1,"f":1e300})", 7, 80, 2.0f},
        {R"({"tiny":-128,"port":70000,"f":1e-3})", -128, 80, 0.001f},
        {R"({"tiny":1e30,"port":1.5,"f":true})", 7, 80, 2.0f},
        {R"({"tiny":18446744073709551615,"port":2.0})", 7, 2, 2.0f},
    };
    for (const Case& c : cases) {
        rec_test::Small s;
        ASSERT_TRUE(FromJson(c.json, s)) << c.json;
        EXPECT_EQ(s.tiny, c.tiny) << c.json;
        EXPECT_EQ(s.port, c.port) << c.json;
        EXPECT_EQ(s.f, c.f) << c.json;
    }
}

TEST(Record, InvalidTextOrRootLeavesOutUnchanged) {
    // Some of these are valid JSON but not objects, and the last holds a byte that is not valid
    // UTF-8.
    const char* cases[] = {"", "{", "{\"name\":}", "[1,2]", "\"text\"", "null", "{\"name\":\"a\xFF\"}"};
    for (const char* text : cases) {
        // Starts filled, so a reader that reset the record or wrote part of it before failing
        // would be noticed.
        Profile p = Filled();
        EXPECT_FALSE(FromJson(text, p)) << text;
        EXPECT_EQ(p, Filled()) << text;
    }
}

TEST(Record, InvalidUtf8IsWrittenWithReplacement) {
    rec_test::Item item{"a\xFF"
                        "b",
                        1};
    EXPECT_EQ(ToJson(item), "{\"id\":\"a\xEF\xBF\xBD"
                            "b\",\"count\":1}");
}

TEST(Json, ParseAndDumpHelpers) {
    EXPECT_FALSE(engine::ParseJson("{oops").has_value());
    const auto json = engine::ParseJson(R"({ "z": 1, "a": [true, null, 0.5] })");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(engine::DumpJson(*json), R"({"z":1,"a":[true,null,0.5]})");
    // A lone 0xC0 is never valid UTF-8 and is replaced, not refused. The indent has no effect on a
    // single string.
    EXPECT_EQ(engine::DumpJson(nlohmann::ordered_json("\xC0"), 2), "\"\xEF\xBF\xBD\"");
}

} // namespace
