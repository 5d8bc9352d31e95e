#include "shell/i18n/prefer_language_provider.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/prefs.h"
#include "tests/shell/i18n/i18n_fixture.h"

namespace {

using engine::LogKind;
using engine::SystemLanguage;
using NibGame::I18n::LangCode;
using NibGame::I18n::PreferLanguageProvider;

class PreferLanguageProviderTest : public nibtest::I18nTest {
protected:
    void Store(int preferred, int channel) {
        engine::Prefs::SetInt(PreferLanguageProvider::StoreKey, preferred);
        engine::Prefs::SetInt(PreferLanguageProvider::StoreChannelDefaultKey, channel);
    }
    std::optional<std::pair<int, int>> Stored() {
        if (!engine::Prefs::HasKey(PreferLanguageProvider::StoreKey)) {
            return std::nullopt;
        }
        return std::pair{engine::Prefs::GetInt(PreferLanguageProvider::StoreKey),
                         engine::Prefs::GetInt(PreferLanguageProvider::StoreChannelDefaultKey)};
    }
};

TEST_F(PreferLanguageProviderTest, TheChoiceIsReconciledWithTheSupportedLanguages) {
    const auto de = LangCode::de_DE, fr = LangCode::fr_FR, en = LangCode::en_US, ja = LangCode::ja_JP;
    const struct {
        const char* name;
        std::vector<LangCode> supported;
        std::optional<std::pair<int, int>> stored;
        SystemLanguage device;
        LangCode preferred;
        LangCode channel;
        bool saved;
        const char* line;
    } cases[] = {
        {"stored preference unsupported, channel default supported",
         {de, fr},
         std::pair{1, 2},
         SystemLanguage::English,
         de,
         de,
         true,
         "[Language] ctor read preferredLanguage(en_US) are not in support list[de_DE,fr_FR], replace with "
         "channelDefaultLanguage(de_DE)"},
        {"neither supported: the first one",
         {fr, de},
         std::pair{1, 9},
         SystemLanguage::English,
         fr,
         fr,
         true,
         "[Language] ctor read preferredLanguage(en_US) and channelDefaultLanguage(ja_JP) are not in support "
         "list[fr_FR,de_DE], replace with firstOne(fr_FR)"},
        {"empty list",
         {},
         std::pair{2, 2},
         SystemLanguage::German,
         en,
         en,
         true,
         "[Language] ctor read preferredLanguage(de_DE) and channelDefaultLanguage(de_DE), but supported "
         "list are "
         "EMPTY!! fallback ALL to en_US"},
        {"stored and supported",
         {de, ja},
         std::pair{9, 2},
         SystemLanguage::English,
         ja,
         de,
         false,
         "[Language] PreferLanguageProvider ctor read language OK, preferredLanguage(ja_JP), "
         "channelDefaultLanguage(de_DE)"},
        {"nothing stored, Japanese device",
         {en, ja},
         std::nullopt,
         SystemLanguage::Japanese,
         ja,
         en,
         false,
         "[Language] ReadFromStorage fail, goto InitialLanguageFromDevice"},
        {"a stored value outside LangCode",
         {en, de},
         std::pair{42, 2},
         SystemLanguage::German,
         de,
         en,
         false,
         "[Language] preferredValue(42) not defined in LangCode"},
        {"a stored channel outside LangCode",
         {en, de},
         std::pair{2, -7},
         SystemLanguage::English,
         en,
         en,
         false,
         "[Language] channelValue(-7) not defined in LangCode"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::DeleteAll();
        if (c.stored) {
            Store(c.stored->first, c.stored->second);
        }
        engine::Device::SetLanguage(c.device);
        log.Clear();
        const PreferLanguageProvider provider("gp_global", &c.supported);
        EXPECT_EQ(provider.GetPreferredLanguage(), c.preferred);
        EXPECT_EQ(provider.GetChannelDefaultLanguage(), c.channel);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains("[Language] SaveToStorage"), c.saved);
        if (c.saved) {
            EXPECT_EQ(Stored(), (std::pair{static_cast<int>(c.preferred), static_cast<int>(c.channel)}));
        }
        EXPECT_FALSE(log.Contains("Unexpected sdkPlatform"));
    }
}

TEST_F(PreferLanguageProviderTest, AnUnknownChannelGivesTheSameChoiceWithAFallbackWarning) {
    engine::Device::SetLanguage(SystemLanguage::Japanese);
    const std::vector<LangCode> supported{LangCode::en_US, LangCode::ja_JP};
    const struct {
        const char* channel;
        bool fallback;
    } cases[] = {{"Dummy", false},  {"apple_global", false}, {"gp_global", false}, {"develope", false},
                 {"gp_dev", false}, {"apple_dev", false},    {"GP_GLOBAL", true},  {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        log.Clear();
        const PreferLanguageProvider provider(c.channel, &supported);
        EXPECT_EQ(provider.GetPreferredLanguage(), LangCode::ja_JP);
        EXPECT_EQ(provider.GetChannelDefaultLanguage(), LangCode::en_US);
        EXPECT_EQ(log.Contains(LogKind::Warning, "[Language] Unexpected sdkPlatform(" +
                                                     std::string(c.channel) +
                                                     "), fallback as default(en_US)"),
                  c.fallback);
    }
    EXPECT_TRUE(log.Contains("channelDefaultLanguage(en_US) isFallback(True), preferredLanguage(ja_JP)"));
}

TEST_F(PreferLanguageProviderTest, SetLanguageStoresBothAndANewProviderReadsThemBack) {
    const std::vector<LangCode> supported{LangCode::en_US, LangCode::ko_KR};
    PreferLanguageProvider first("gp_global", &supported);
    first.SetLanguage(LangCode::ko_KR, LangCode::en_US);
    engine::Prefs::Reload(); // only what reached the file counts
    log.Clear();
    const PreferLanguageProvider second("gp_global", &supported);
    EXPECT_EQ(second.GetPreferredLanguage(), LangCode::ko_KR);
    EXPECT_TRUE(log.Contains(
        "[Language] ReadFromStorage succeed, preferredLanguage(ko_KR), channelDefaultLanguage(en_US)"));
}

TEST_F(PreferLanguageProviderTest, WithoutASupportedListTheChoiceIsNotReconciled) {
    Store(11, 4);
    const PreferLanguageProvider provider("gp_global", nullptr);
    EXPECT_EQ(provider.GetPreferredLanguage(), LangCode::zh_TW);
    EXPECT_EQ(provider.GetChannelDefaultLanguage(), LangCode::it_IT);
    EXPECT_FALSE(log.Contains("[Language] SaveToStorage"));
}

} // namespace
