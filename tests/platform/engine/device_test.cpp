/*
 * Tests how the device's language, culture name and identifier are found and how they can be set
 * by hand. Language and culture come from a locale name in the environment unless a value has been
 * set. The identifier is kept in the persistent data folder and cached in the process.
 * ResetProcessState drops set and cached values, so later reads go back to the environment and the
 * folder.
 */
#include "platform/engine/device.h"

#include <gtest/gtest.h>

#include "tests/support/engine/temp_dir.h"
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(Device, LanguageAndCultureComeFromTheLocaleName) {
    using enum SystemLanguage;
    struct Case {
        const char* locale;
        SystemLanguage language;
        const char* culture;
    };
    // The encoding after '.' and the modifier after '@' are dropped and '_' becomes '-', so
    // "sr_RS@latin" gives "sr-RS". For Chinese the region or the script chooses the variant:
    // "zh-Hant-US" is traditional through its script, and a bare "zh" stays undecided. "C",
    // "POSIX" and an empty name fall back to US English, while an unknown language still keeps its
    // culture name.
    const Case cases[] = {
        {"ja_JP.UTF-8", Japanese, "ja-JP"},
        {"en_GB.UTF-8", English, "en-GB"},
        {"de_DE@euro", German, "de-DE"},
        {"fr", French, "fr"},
        {"pt_BR", Portuguese, "pt-BR"},
        {"ko_KR.eucKR", Korean, "ko-KR"},
        {"nb_NO.UTF-8", Norwegian, "nb-NO"},
        {"sr_RS@latin", SerboCroatian, "sr-RS"},
        {"he_IL", Hebrew, "he-IL"},
        {"tr-TR", Turkish, "tr-TR"},
        {"zh_CN.UTF-8", ChineseSimplified, "zh-CN"},
        {"zh_SG", ChineseSimplified, "zh-SG"},
        {"zh_TW.Big5", ChineseTraditional, "zh-TW"},
        {"zh_HK", ChineseTraditional, "zh-HK"},
        {"zh-Hant-US", ChineseTraditional, "zh-Hant-US"},
        {"zh", Chinese, "zh"},
        {"C", English, "en-US"},
        {"C.UTF-8", English, "en-US"},
        {"POSIX", English, "en-US"},
        {"", English, "en-US"},
        {"xx_YY", Unknown, "xx-YY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language);
        EXPECT_EQ(CultureNameFromLocale(c.locale), c.culture);
    }
}

using nibtest::ScopedEnv;

// Clears every set device fact before and after a test.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetProcessState(); }
    void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(DeviceTest, ProcessLocaleIsPickedAsTheCLibraryDoes) {
    // All three variables are set to different languages so that the order shows: LC_ALL wins over
    // LC_MESSAGES, which wins over LANG.
    ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
    ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
    EXPECT_EQ(Device::UiCultureName(), "ja-JP");
    {
        // An empty LC_ALL is passed over like an absent one, so LC_MESSAGES decides.
        ScopedEnv noAll("LC_ALL", "");
        EXPECT_EQ(Device::Language(), SystemLanguage::French);
        ScopedEnv noMessages("LC_MESSAGES", nullptr);
        EXPECT_EQ(Device::UiCultureName(), "de-DE");
        ScopedEnv noLang("LANG", nullptr);
        EXPECT_EQ(Device::Language(), SystemLanguage::English);
        EXPECT_EQ(Device::UiCultureName(), "en-US");
    }

    // The inner overrides ended with their block, so the environment names Japanese again. The
    // values set here win over it until the reset.
    Device::SetLanguage(SystemLanguage::Korean);
    Device::SetUiCultureName("ko-KR");
    EXPECT_EQ(Device::Language(), SystemLanguage::Korean);
    EXPECT_EQ(Device::UiCultureName(), "ko-KR");
    engine::ResetProcessState();
    EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
}

TEST_F(DeviceTest, UniqueIdentifierIsStablePerDataFolder) {
    // The data path is shared by the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    auto saved = Paths::PersistentDataPath();
    // The process id and a random number keep test runs at the same time from sharing a folder.
    auto root = fs::temp_directory_path() /
                ("nib-device-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    Paths::SetPersistentDataPath(root / "one");
    auto first = Device::UniqueIdentifier();
    EXPECT_EQ(first.size(), 32u);
    engine::ResetProcessState(); // forget the cached value: it must come back from the folder
    EXPECT_EQ(Device::UniqueIdentifier(), first);

    Paths::SetPersistentDataPath(root / "two");
    // No reset comes before this read: changing the folder must be enough, so an identifier cached
    // for the first folder may not be returned for the second.
    EXPECT_NE(Device::UniqueIdentifier(), first);

    Device::SetUniqueIdentifier("fixed");
    EXPECT_EQ(Device::UniqueIdentifier(), "fixed");

    // The path is put back before the folder is removed, so it does not point to a deleted folder
    // afterwards.
    Paths::SetPersistentDataPath(saved);
    fs::remove_all(root);
}

} // namespace
} // namespace engine
