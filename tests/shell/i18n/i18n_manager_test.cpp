/*
 * Exercises the localization manager from start-up to lookup: language choice, table loading,
 * events, stored preferences, addresses and short names. Most tests write their data first,
 * because the fixture packs it when the host starts, and then either boot fully or just initialise
 * the manager. The manager is static, so its state carries from call to call within a test, and
 * the captured log shows which fallback or failure path was taken.
 */
#include "shell/i18n/i18n_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "platform/engine/prefs.h"
#include "tests/shell/i18n/i18n_fixture.h"

namespace {

using engine::LogKind;
using NibGame::I18n::I18nManager;
using NibGame::I18n::LangCode;
using NibGame::I18n::PreferLanguageProvider;
using WySdk::Api::WYLocaleLanguageCode;

class I18nManagerTest : public nibtest::I18nTest {};

TEST_F(I18nManagerTest, SetPreferLanguageLoadsTheTableRaisesBothEventsAndTellsTheSdk) {
    WriteCommon("en_US,ja_JP", "");
    WriteTable("en_US", {{"k.loading", "Loading..."}});
    WriteTable("ja_JP", {{"k.loading", "読み込み中..."}, {"k.hello", "こんにちは"}});
    Boot();
    EXPECT_EQ(I18nManager::Get("k.loading"), "Loading...");
    // Booting already hands the SDK one language, so the later check looks at the last entry
    // rather than the whole list.
    ASSERT_EQ(sdk->languages, std::vector<WYLocaleLanguageCode>{WYLocaleLanguageCode::en});

    std::vector<std::string> calls;
    I18nManager::changeEvent().Add(
        NibGame::I18n::OnLanguageChange([&](const std::string& code) { calls.push_back("table " + code); }));
    // The lookup inside the handler is deliberate. The key k.hello exists only in the Japanese
    // table, so getting its text proves that the new table is in place before this event is
    // raised.
    I18nManager::preferredLanguageChangeEvent().Add(
        NibGame::I18n::OnPreferredLanguageChange([&](LangCode code) {
            calls.push_back("preferred " + std::string(engine::EnumName(code)) + " " +
                            I18nManager::Get("k.hello"));
        }));
    // Drops the start-up messages, so the Info line matched below must come from the switch to
    // Japanese.
    log.Clear();
    I18nManager::SetPreferLanguage(LangCode::ja_JP, LangCode::en_US);

    EXPECT_EQ(calls, (std::vector<std::string>{"table ja_JP", "preferred ja_JP こんにちは"}));
    EXPECT_EQ(sdk->languages.back(), WYLocaleLanguageCode::ja);
    EXPECT_TRUE(I18nManager::IsLoaded());
    EXPECT_EQ(I18nManager::LangAsset()->langCode, "ja_JP");
    // Both choices are stored as enum numbers, 9 for ja_JP and 1 for en_US. The -1 default would
    // show that nothing had been saved.
    EXPECT_EQ(engine::Prefs::GetInt(PreferLanguageProvider::StoreKey, -1), 9);
    EXPECT_EQ(engine::Prefs::GetInt(PreferLanguageProvider::StoreChannelDefaultKey, -1), 1);
    EXPECT_TRUE(log.Contains(LogKind::Info, "[Language] SetPreferLanguage preferredLanguage(ja_JP), "
                                            "channelDefault(en_US), sdkLanguageCode(ja)"));
}

TEST_F(I18nManagerTest, LookupsAnswerTheKeyWhenTheTableLacksItOrInRawKeyMode) {
    WriteCommon("en_US", "");
    // The unclosed brace in k.bad makes formatting throw, which the raw-key check below relies on.
    WriteTable("en_US", {{"k.tips", "Read {0} and {1}"}, {"k.bad", "broken {"}});
    Boot();
    EXPECT_EQ(I18nManager::Get("k.absent"), "k.absent");
    EXPECT_EQ(I18nManager::GetFormat("k.tips", {"A", "B"}), "Read A and B");
    EXPECT_THROW(I18nManager::GetFormat("k.bad", {"A"}), engine::FormatError);

    I18nManager::SetDisplayRawKeyForDebug(true);
    EXPECT_EQ(I18nManager::Get("k.tips"), "k.tips");
    // Raw-key mode answers before any formatting takes place, so the malformed text that threw
    // above now yields its key without an exception.
    EXPECT_EQ(I18nManager::GetFormat("k.bad", {"A"}), "k.bad");
}

TEST_F(I18nManagerTest, AMissingTableIsAnErrorAndKeysShowThroughUntilReset) {
    // German is listed as supported but no table is written for it, so switching to it is accepted
    // and the load then fails.
    WriteCommon("en_US,de_DE", "");
    WriteTable("en_US", {{"k.loading", "Loading..."}});
    Boot();
    std::vector<std::string> tables;
    I18nManager::changeEvent().Add(
        NibGame::I18n::OnLanguageChange([&](const std::string& code) { tables.push_back(code); }));

    I18nManager::SetPreferLanguage(LangCode::de_DE, LangCode::en_US);
    EXPECT_EQ(I18nManager::Get("k.loading"), "k.loading");
    EXPECT_EQ(I18nManager::Get("k.other"), "k.other");
    // One error after a switch and two lookups shows that the failed load is remembered instead of
    // being repeated on each lookup.
    EXPECT_EQ(log.Count(LogKind::Error, "[Language] cannot load the language table "
                                        "Assets/GameRes/Config/assets_lang_de_DE.asset"),
              1u)
        << "lookups do not retry the load";
    // IsLoaded means that a load was attempted, not that a table exists: it is true here while
    // LangAsset is null.
    EXPECT_TRUE(I18nManager::IsLoaded());
    EXPECT_EQ(I18nManager::LangAsset(), nullptr);
    EXPECT_EQ(tables, std::vector<std::string>{"de_DE"}) << "components refresh to show the keys";

    // Reset forgets the failed attempt, so the next lookup tries the file again. The log was not
    // cleared, hence a total of two errors.
    I18nManager::Reset();
    EXPECT_EQ(I18nManager::Get("k.loading"), "k.loading");
    EXPECT_EQ(log.Count(LogKind::Error, "[Language] cannot load the language table"), 2u)
        << "a reset tries again";
}

TEST_F(I18nManagerTest, ATableHoldingAKeyTwiceKeepsTheFirstText) {
    WriteCommon("en_US", "");
    // The fixture writes the items in this order, which matters because the earlier entry wins.
    // Three items with two distinct keys give one warning naming k.a and one error with the total
    // of 1.
    WriteTable("en_US", {{"k.a", "first"}, {"k.b", "b"}, {"k.a", "second"}});
    Boot();
    EXPECT_EQ(I18nManager::Get("k.a"), "first");
    EXPECT_EQ(I18nManager::Get("k.b"), "b");
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[Language] table en_US holds the key \"k.a\" again"));
    EXPECT_TRUE(log.Contains(LogKind::Error, "[Language] table en_US holds 1 duplicate key(s)"));
}

TEST_F(I18nManagerTest, ResetMakesTheNextLookupLoadAndRaiseTheTableEventAgain) {
    WriteCommon("en_US", "");
    WriteTable("en_US", {{"k.a", "A"}});
    Boot();
    int tables = 0;
    // Subscribed after start-up, so the first load is not counted. A lookup in the loaded table
    // leaves the count at 0, and the lookup after Reset reloads and brings it to 1, which also
    // shows that Reset keeps listeners.
    I18nManager::changeEvent().Add(NibGame::I18n::OnLanguageChange([&](const std::string&) { ++tables; }));
    EXPECT_EQ(I18nManager::Get("k.a"), "A");
    EXPECT_EQ(tables, 0);
    I18nManager::Reset();
    EXPECT_FALSE(I18nManager::IsLoaded());
    EXPECT_EQ(I18nManager::Get("k.a"), "A");
    EXPECT_EQ(tables, 1);
}

TEST_F(I18nManagerTest, AddressesFallBackToEnglishAndIncompleteGroupsAreIgnored) {
    // Addresses are read in groups of three: language, privacy, agreement. These eight elements
    // make complete groups for en_US and fr_FR. The last two, de_DE and one address, fall short of
    // a group and are dropped, so German gets the English privacy address.
    WriteCommon(
        "en_US,de_DE,fr_FR",
        "en_US,https://x/en/privacy,https://x/en/agreement,fr_FR,https://x/fr/privacy,https://x/fr/agree,"
        "de_DE,https://x/de/privacy");
    StartRes();
    I18nManager::Initialize("gp_global", nullptr);

    EXPECT_EQ(I18nManager::GetPrivacyUrl(LangCode::fr_FR), "https://x/fr/privacy");
    EXPECT_EQ(I18nManager::GetAgreementUrl(LangCode::fr_FR), "https://x/fr/agree");
    EXPECT_EQ(I18nManager::GetPrivacyUrl(LangCode::de_DE), "https://x/en/privacy");
    EXPECT_TRUE(log.Contains("[Language] GetPrivacyUrl return fallback(en_US), paramLanguage(de_DE)"));
    EXPECT_EQ(I18nManager::GetAgreementUrl(LangCode::ja_JP), "https://x/en/agreement")
        << "a language outside the supported list falls back too";
    EXPECT_TRUE(log.Contains("[Language] GetAgreementUrl return fallback(en_US), paramLanguage(ja_JP)"));
    EXPECT_TRUE(I18nManager::IsLanguageSwitchSupported());
}

TEST_F(I18nManagerTest, WithoutAnEnglishAddressTheAnswerIsEmpty) {
    // No group is given for en_US, so the fallback itself has nothing to return. The xx_XX group
    // is complete, but its language name does not parse, which is logged as a warning.
    WriteCommon("en_US,de_DE", "de_DE,https://x/de/privacy,https://x/de/agreement,xx_XX,a,b");
    StartRes();
    I18nManager::Initialize("gp_global", nullptr);
    EXPECT_EQ(I18nManager::GetPrivacyUrl(LangCode::de_DE), "https://x/de/privacy");
    EXPECT_EQ(I18nManager::GetPrivacyUrl(LangCode::en_US), "");
    EXPECT_TRUE(log.Contains("[Language] GetPrivacyUrl return empty string, fallback(en_US) failed"));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[Language] LazyInitialize parse language error, xx_XX"));
}

TEST_F(I18nManagerTest, SupportedLanguagesSkipUnknownNamesAndMissingDataDegradesToEnglish) {
    // The empty element and the unknown name are both left out, and the remaining languages keep
    // their listed order. The empty address string is reported under its own path, where 7 is the
    // element's index in record 11058.
    WriteCommon("ja_JP,,Klingon,de_DE", "");
    StartRes();
    I18nManager::Initialize("gp_global", nullptr);
    EXPECT_EQ(I18nManager::GetValidSupportedLanguages(),
              (std::vector<LangCode>{LangCode::ja_JP, LangCode::de_DE}));
    EXPECT_TRUE(log.Contains(LogKind::Warning, "[Language] LazyInitialize parse language error, Klingon"));
    EXPECT_TRUE(
        log.Contains(LogKind::Warning, "[Language] LazyInitialize got empty string at `datas.11058.7`"));
}

TEST_F(I18nManagerTest, NoCommonDataMeansNoLanguagesNoAddressesAndEnglish) {
    // Replaces the fixture's English device language before Initialize. With no supported
    // languages to match against, German is not chosen and the answer stays en_US.
    engine::Device::SetLanguage(engine::SystemLanguage::German);
    StartRes();
    I18nManager::Initialize("gp_global", nullptr);
    EXPECT_TRUE(I18nManager::GetValidSupportedLanguages().empty());
    EXPECT_FALSE(I18nManager::IsLanguageSwitchSupported());
    EXPECT_EQ(I18nManager::GetPreferredLanguage(), LangCode::en_US);
    EXPECT_EQ(I18nManager::GetPrivacyUrl(LangCode::en_US), "");
    EXPECT_TRUE(
        log.Contains(LogKind::Warning, "[Language] LazyInitialize got empty string at `datas.11057.7`"));
    // The table lookup goes on without a table.
    EXPECT_EQ(I18nManager::Get("k.loading"), "k.loading");
}

// Neither StartRes nor Boot is called, so there is no host to load from. Queries still answer with
// defaults, while a language change is refused with an error.
TEST_F(I18nManagerTest, BeforeInitializeNothingLoadsFromNowhereAndSetPreferLanguageIsRefused) {
    EXPECT_EQ(I18nManager::GetPreferredLanguage(), LangCode::en_US);
    EXPECT_TRUE(I18nManager::GetValidSupportedLanguages().empty());
    EXPECT_EQ(I18nManager::Get("k.a"), "k.a");
    I18nManager::SetPreferLanguage(LangCode::de_DE, LangCode::de_DE);
    EXPECT_TRUE(log.Contains(LogKind::Error, "[Language] SetPreferLanguage before Initialize"));
    // The fixture's builder fills sdk when a client is created, so a null pointer shows that the
    // refusal came before any client was requested.
    EXPECT_EQ(sdk, nullptr) << "the SDK was not asked";
}

// Uses a plain TEST with its own log capture, since short names need no packed data or host.
TEST(I18nManagerNames, ShortNamesFollowTheRuleAndParseIgnoringCase) {
    engine::CaptureSink log;
    const struct {
        LangCode language;
        const char* shortName;
    } cases[] = {{LangCode::zh_CN, "zh"},
                 {LangCode::en_US, "en"},
                 {LangCode::pt_BR, "pt"},
                 {LangCode::ko_KR, "ko"},
                 {LangCode::zh_TW, "tw"}};
    for (const auto& c : cases) {
        EXPECT_EQ(I18nManager::GetSupportedLanguageShortMappingName(c.language), c.shortName);
        EXPECT_EQ(I18nManager::GetSupportedLanguageFromShortMappingName(c.shortName), c.language);
    }
    EXPECT_EQ(I18nManager::GetSupportedLanguageShortMappingName(std::string("nolang")), "nolang");
    EXPECT_EQ(I18nManager::GetSupportedLanguageFromShortMappingName("TW"), LangCode::zh_TW);
    EXPECT_EQ(I18nManager::GetSupportedLanguageFromShortMappingName("JA"), LangCode::ja_JP);
    // Must come before the "xx" lookup: it shows that the successful conversions, and the unknown
    // "nolang" passed back unchanged, log nothing, whereas an unknown short name logs an error and
    // yields en_US.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(I18nManager::GetSupportedLanguageFromShortMappingName("xx"), LangCode::en_US);
    EXPECT_TRUE(
        log.Contains(LogKind::Error,
                     "GetSupportedLanguageFromShortMappingName error, shortName: xx, default return en_US"));
}

} // namespace
