/*
 * Tests the helpers of MirelExtension: lookups and inserts on maps, text and path cutting, Base64,
 * conversion between time points and seconds, and queries on scene objects. The dictionary and
 * text checks work on local values alone. The time zone test changes a process-wide setting and
 * has to put it back, and the scene cases use the player fixture because they create objects and
 * an environment.
 */
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "framework/extension/mirel_extension.h"
#include "framework/host/mirel_components.h"
#include "framework/host/mirel_env.h"
#include "platform/engine/errors.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using MirelFramework::MirelExtension;
using Strings = std::vector<std::string>;

TEST(MirelExtensionDictionary, NullKeysAreNeverLookedUp) {
    const std::map<std::string, int> dict{{"a", 1}};
    // A null C string must be caught before it is turned into a std::string key, which would be
    // undefined behaviour. The lookup then gives the fallback, TryAdd and AddList return false,
    // and AddOrUpdate throws.
    const char* nullKey = nullptr;
    EXPECT_EQ(MirelExtension::GetOrDefault(dict, nullKey, 7), 7);
    EXPECT_EQ(MirelExtension::GetOrDefault(dict, "a", 7), 1);
    EXPECT_EQ(MirelExtension::GetOrDefault(dict, "b", 7), 7);

    std::map<std::string, Strings> lists;
    std::map<std::string, int> counts;
    EXPECT_FALSE(MirelExtension::TryAdd(counts, nullKey, 1));
    EXPECT_FALSE(MirelExtension::AddList(lists, nullKey, "x"));
    EXPECT_THROW(MirelExtension::AddOrUpdate(counts, nullKey, 1), engine::ArgumentError);
    EXPECT_TRUE(lists.empty());
    EXPECT_TRUE(counts.empty());

    std::unordered_map<std::shared_ptr<int>, int> byPointer;
    EXPECT_FALSE(MirelExtension::TryAdd(byPointer, std::shared_ptr<int>(), 1));
    EXPECT_TRUE(MirelExtension::TryAdd(byPointer, std::make_shared<int>(0), 1));
}

TEST(MirelExtensionDictionary, AddAndUpdateReportWhetherTheKeyWasPresent) {
    std::map<std::string, int> dict{{"a", 1}};
    EXPECT_FALSE(MirelExtension::TryAdd(dict, "a", 5));
    EXPECT_EQ(dict["a"], 1);

    const auto twice = [](int v) { return v * 2; };
    // The key exists, so the updater turns 1 into 2 and the 100 is ignored. For the missing b the
    // 3 goes in as it is, without the updater; the call after it has no updater and overwrites
    // with 4.
    EXPECT_TRUE(MirelExtension::AddOrUpdate(dict, "a", 100, twice));
    EXPECT_FALSE(MirelExtension::AddOrUpdate(dict, "b", 3, twice));
    EXPECT_TRUE(MirelExtension::AddOrUpdate(dict, std::string("b"), 4));
    EXPECT_EQ(dict, (std::map<std::string, int>{{"a", 2}, {"b", 4}}));

    int calls = 0;
    const auto setter = [&] { return ++calls * 10; };
    // The setter runs once and stores 10. GetOrSet returns a reference into the map, so += 1
    // changes the stored value and the second call reads 11 without calling the setter.
    MirelExtension::GetOrSet(dict, "c", setter) += 1;
    EXPECT_EQ(MirelExtension::GetOrSet(dict, "c", setter), 11);
    EXPECT_EQ(calls, 1);

    std::map<std::string, Strings> lists;
    EXPECT_TRUE(MirelExtension::AddList(lists, "k", "x"));
    EXPECT_TRUE(MirelExtension::AddList(lists, "k", "y"));
    EXPECT_EQ(lists["k"], (Strings{"x", "y"}));
}

TEST(MirelExtensionDictionary, GroupListByKeepsSourceOrderInEachGroup) {
    const Strings words{"apple", "bee", "avocado", "bear", "cat"};
    auto groups = MirelExtension::GroupListBy(words, [](const std::string& w) { return w[0]; });
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups['a'], (Strings{"apple", "avocado"}));
    EXPECT_EQ(groups['b'], (Strings{"bee", "bear"}));
    EXPECT_EQ(MirelExtension::AsSet(std::vector<int>{3, 1, 3}).size(), 2u);
}

TEST(MirelExtensionText, SplitRemoveEmptyStopsAtTheFirstEmptyPiece) {
    struct Case {
        std::string text, splitor;
        Strings expected;
    };
    // Splitting ends at the first empty piece, so "a,b,,c" loses its c and a leading separator
    // gives nothing. Each character of splitor separates on its own: ",;" splits at both.
    const Case cases[] = {
        {"a,b,,c", ",", {"a", "b"}}, {",a,b", ",", {}}, {"a;b,c", ",;", {"a", "b", "c"}},
        {"a,b,", ",", {"a", "b"}},   {"", ",", {}},     {"abc", ",", {"abc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MirelExtension::SplitRemoveEmpty(c.text, c.splitor), c.expected) << '"' << c.text << '"';
    }
}

TEST(MirelExtensionText, PathHelpers) {
    struct Case {
        std::string text, withoutExtension, directory;
    };
    // The extension starts at the last dot of the whole text, even when that dot is in a directory
    // name, as in dir.v2/file. The directory keeps its closing separator, and both slash and
    // backslash count.
    const Case cases[] = {
        {"dir.v2/file", "dir", "dir.v2/"}, {"a/b.c.txt", "a/b.c", "a/"}, {"name", "name", ""}, {"", "", ""},
        {"x\\y.png", "x\\y", "x\\"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MirelExtension::RemoveExtension(c.text), c.withoutExtension) << c.text;
        EXPECT_EQ(MirelExtension::DirectoryPathOfFile(c.text), c.directory) << c.text;
    }
}

TEST(MirelExtensionText, CharacterHelpersWorkOnWholeCodePoints) {
    EXPECT_EQ(MirelExtension::Capitalize(""), "");
    EXPECT_EQ(MirelExtension::UnCapitalize(""), "");
    EXPECT_EQ(MirelExtension::Capitalize("abc"), "Abc");
    EXPECT_EQ(MirelExtension::UnCapitalize("ABC"), "aBC");
    EXPECT_EQ(MirelExtension::Capitalize("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t\xC3\xA9"); // "été": not ASCII

    // The accented letter takes two bytes, C3 A9; removing only one of them would leave invalid
    // UTF-8.
    EXPECT_EQ(MirelExtension::RemoveFirstChar("\xC3\xA9t\xC3\xA9"), "t\xC3\xA9");
    EXPECT_EQ(MirelExtension::RemoveLastChar("\xC3\xA9t\xC3\xA9"), "\xC3\xA9t");
    EXPECT_EQ(MirelExtension::RemoveLastChar("a\xF0\x9F\x98\x80"), "a"); // a four-byte emoji
    EXPECT_EQ(MirelExtension::RemoveFirstChar(""), "");
    EXPECT_EQ(MirelExtension::RemoveLastChar("x"), "");

    EXPECT_TRUE(MirelExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(MirelExtension::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(MirelExtension::IsNullOrEmpty("a"));
}

TEST(MirelExtensionText, DumpIsStandardBase64) {
    // The lengths cover two, one and no padding characters. The last input has its length given
    // because it holds a zero byte; its bits split into 63, 63, 56 and 0, which is //4A.
    const std::string inputs[] = {"", "f", "fo", "foo", "foobar", std::string("\xFF\xFE\x00", 3)};
    const std::string expected[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYmFy", "//4A"};
    for (std::size_t i = 0; i < std::size(inputs); ++i) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(inputs[i].data());
        EXPECT_EQ(MirelExtension::Dump({data, inputs[i].size()}), expected[i]);
    }
}

TEST(MirelExtensionTime, TimeStampsCutTheFractionTowardZero) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(MirelExtension::ToTimeStamp(epoch + milliseconds(1900)), 1);
    EXPECT_EQ(MirelExtension::ToTimeStamp(epoch - milliseconds(1900)), -1);
    EXPECT_EQ(MirelExtension::ToTimeStamp(sys_days{2024y / 2 / 29} + hours(12)), 1709208000);
}

TEST(MirelExtensionTime, ToDateTimeGivesLocalTimeThatConvertsBack) {
    std::tm local{};
    std::int64_t back = 0;
    {
        nibtest::ScopedEnv tz("TZ", "JST-9"); // nine hours east of UTC, no daylight saving
        // The C library keeps the zone it last read, so tzset is needed after TZ changes, and
        // again once the block has ended; otherwise later tests could run in the wrong zone.
        tzset();
        local = MirelExtension::ToDateTime(0);
        back = MirelExtension::ToTimeStamp(MirelExtension::ToDateTime(1709208000));
    }
    tzset();
    // A tm counts years from 1900 and months from 0, so this is 1 January 1970, 09:00.
    EXPECT_EQ(local.tm_year, 70);
    EXPECT_EQ(local.tm_mon, 0);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 9);
    EXPECT_EQ(back, 1709208000);
}

class MirelExtensionScene : public nibtest::PlayerTest {};

TEST_F(MirelExtensionScene, KeysAndOwnersFallBackWhenTheComponentIsMissing) {
    auto plain = engine::SceneObject::Create("plain");
    EXPECT_EQ(MirelExtension::GetMirelKey(*plain), "plain");
    auto keyed = engine::SceneObject::Create("keyed");
    keyed->AddComponent<MirelFramework::MirelKey>()->key = "MainCamera";
    EXPECT_EQ(MirelExtension::GetMirelKey(*keyed), "MainCamera");

    MirelFramework::MirelEnv game("Game");
    game.Initialize(engine::SceneObject::Create("root").get());
    // Without an EnvOwner the given name is used. A name that no environment has gives null, not
    // some other environment.
    EXPECT_EQ(MirelExtension::GetOwnerEnvName(*plain, "Game"), "Game");
    EXPECT_EQ(MirelExtension::GetOwnerEnv(*plain, "Game"), &game);
    EXPECT_EQ(MirelExtension::GetOwnerEnv(*plain, "Nobody"), nullptr);

    // The component's name wins over the default Game, so the lookup fails although Game exists.
    keyed->AddComponent<MirelFramework::EnvOwner>()->envName = "Nobody";
    EXPECT_EQ(MirelExtension::GetOwnerEnv(*keyed, "Game"), nullptr);
    game.Shutdown();
}

TEST_F(MirelExtensionScene, SetLayerReachesEveryDescendant) {
    auto root = engine::SceneObject::Create("root");
    auto* child = engine::SceneObject::Create("child", root.get()).get();
    auto* grandchild = engine::SceneObject::Create("grandchild", child).get();
    // The grandchild, two levels down, shows that the layer is passed on beyond direct children.
    MirelExtension::SetLayer(*root, 5);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 5);
}

} // namespace
