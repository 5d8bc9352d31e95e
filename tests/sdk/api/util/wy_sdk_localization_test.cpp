/*
 * Checks the login text tables of the SDK: that four languages share one key set, that one static
 * switch changes a fixed few texts, and that a language code picks the right table. The two lists
 * below are the expected side. The tables are built by the class under test at the time of each
 * call, so a table taken before the switch is set keeps the old wording. Tests change the switch
 * and the device culture, both process-wide, so the fixture resets that state around each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/errors.h"
#include "platform/engine/process_state.h"
#include "sdk/api/util/wy_sdk_localization.h"

namespace {

using WySdk::Api::TextMap;
using WySdk::Api::WySDKLocalization;

// Resets on both sides of a test, so that a test depends neither on what ran before it nor on a
// clean exit of its predecessor.
class WySDKLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { engine::ResetProcessState(); }
    void TearDown() override { engine::ResetProcessState(); }
};

// Pairs a constant's value with its own spelling, which the # operator turns into a string. The
// pair lets a test compare the two and print a readable name on failure.
#define KEY(name)                                                                                            \
    std::pair<std::string_view, std::string_view> {                                                          \
        WySDKLocalization::name, #name                                                                       \
    }
// Kept by hand: a key added to the class needs a line here and a new count in the first test. The
// entries are views and own no text.
const std::vector<std::pair<std::string_view, std::string_view>> kKeys = {
    KEY(WySDKLocalizationMobileTitleKey),
    KEY(WySDKLocalizationMobileNumberPlaceholderKey),
    KEY(WySDKLocalizationMobileEnterCodeKey),
    KEY(WySDKLocalizationMobileGetCodeKey),
    KEY(WySDKLocalizationMobileLoginKey),
    KEY(WySDKLocalizationMobileTipContentIsNullKey),
    KEY(WySDKLocalizationMobileTipSendVerificationCodeFailKey),
    KEY(WySDKLocalizationMobileTipSendVerificationCodeSuccessKey),
    KEY(WySDKLocalizationMobileTipMobileNumberInvalidKey),
    KEY(WySDKLocalizationMobileTipLoginFaildKey),
    KEY(WySDKLocalizationMobileLoadingKey),
    KEY(WySDKLocalizationMobileSendCodeTipKey),
    KEY(WySDKLocalizationMobileBackGetCodeTipKey),
    KEY(WySDKLocalizationMobileDefaultTipKey),
    KEY(WySDKLocalizationMobileVerCodeNotNumberKey),
    KEY(WySDKLocalizationMobileVerCodeLengthErrorKey),
    KEY(WySDKLocalizationWyLoginForgetKey),
    KEY(WySDKLocalizationWyLoginRegistKey),
    KEY(WySDKLocalizationWyLoginNoAccountKey),
    KEY(WySDKLocalizationWyLoginConfrimKey),
    KEY(WySDKLocalizationWyLoginIssueKey),
    KEY(WySDKLocalizationWyLoginInputPwdKey),
    KEY(WySDKLocalizationWyLoginEmailInputTipsKey),
    KEY(WySDKLocalizationWyLoginEmailInputCodeKey),
    KEY(WySDKLocalizationWyLoginEmailSendToKey),
    KEY(WySDKLocalizationWyLoginEmailAccountKey),
    KEY(WySDKLocalizationWyLoginEmailRegistKey),
    KEY(WySDKLocalizationWyLoginNextKey),
    KEY(WySDKLocalizationWyLoginErrorCodeEmptyKey),
    KEY(WySDKLocalizationWyLoginErrorCodeInvalidKey),
    KEY(WySDKLocalizationWyLoginErrorRegistInvalidKey),
    KEY(WySDKLocalizationWyLoginErrorAccountNoExistKey),
    KEY(WySDKLocalizationWyLoginErrorEmailNoExistKey),
    KEY(WySDKLocalizationWyLoginErrorAccountInvalidKey),
    KEY(WySDKLocalizationWyLoginErrorSendLimitKey),
    KEY(WySDKLocalizationWyLoginErrorEmailConfigNotFoundKey),
    KEY(WySDKLocalizationWyLoginErrorEmailSendErrorKey),
    KEY(WySDKLocalizationWyLoginErrorAccountPsdErrorKey),
    KEY(WySDKLocalizationWyLoginErrorEmailFormatErrorKey),
    KEY(WySDKLocalizationWyLoginErrorEmailPsdFormatErrorKey),
    KEY(WySDKLocalizationWyLoginErrorSDKKey),
    KEY(WySDKLocalizationWyLoginErrorCommonKey),
    KEY(WySDKLocalizationWyLoginErrorDuplicateRegisteredKey),
    KEY(WySDKLocalizationWyLoginRetryKey),
    KEY(WySDKLocalizationWyLoginHelpKey),
    KEY(WySDKLocalizationWyCancelKey),
    KEY(WySDKLocalizationWyExitGameKey),
};
#undef KEY

// The keys whose wording isEndableBindMobile switches.
const std::vector<std::string_view> kBindKeys = {
    WySDKLocalization::WySDKLocalizationMobileTitleKey,
    WySDKLocalization::WySDKLocalizationMobileLoginKey,
    WySDKLocalization::WySDKLocalizationMobileTipLoginFaildKey,
    WySDKLocalization::WySDKLocalizationMobileDefaultTipKey,
};

// The order fixes the table index that failure messages print: 0 simplified Chinese, 1 traditional
// Chinese, 2 English, 3 Korean. The vector holds its own copies.
std::vector<TextMap> AllTables() {
    return {WySDKLocalization::ChineseSimplifiedStrings(), WySDKLocalization::ChineseTraditionalStrings(),
            WySDKLocalization::EnglishStrings(), WySDKLocalization::KoreanStrings()};
}

TEST_F(WySDKLocalizationTest, EveryTableHoldsExactlyTheKeysEachNamedAfterItself) {
    // Catches a line dropped from or added to the list itself, which the comparisons below would
    // otherwise take as the truth.
    ASSERT_EQ(kKeys.size(), 47u);
    for (const auto& [key, name] : kKeys) {
        EXPECT_EQ(key, name);
    }
    for (const TextMap& table : AllTables()) {
        // Equal size together with every listed key being present leaves no room for an extra key
        // in a table.
        EXPECT_EQ(table.size(), kKeys.size());
        for (const auto& [key, name] : kKeys) {
            const auto found = table.find(std::string(key));
            // Must stop the test here, since the next line dereferences the iterator.
            ASSERT_NE(found, table.end()) << name;
            EXPECT_FALSE(found->second.empty()) << name;
        }
    }
}

TEST_F(WySDKLocalizationTest, BindingSwitchesExactlyTheFourTexts) {
    // Has to be taken before the switch is set; afterwards the class returns the other wording.
    const std::vector<TextMap> login = AllTables();
    WySDKLocalization::isEndableBindMobile = true;
    const std::vector<TextMap> bind = AllTables();
    for (std::size_t t = 0; t < login.size(); ++t) {
        for (const auto& [key, name] : kKeys) {
            const bool switched = std::find(kBindKeys.begin(), kBindKeys.end(), key) != kBindKeys.end();
            // Compares two booleans, so it fails both ways: when one of the four texts stays the
            // same and when one of the other 43 changes, in each of the four tables.
            EXPECT_EQ(login[t].at(std::string(key)) != bind[t].at(std::string(key)), switched)
                << "table " << t << " " << name;
        }
    }
}

TEST_F(WySDKLocalizationTest, TableChoiceFollowsTheLanguageCode) {
    const TextMap zhHans = WySDKLocalization::ChineseSimplifiedStrings();
    const TextMap zhHant = WySDKLocalization::ChineseTraditionalStrings();
    const TextMap en = WySDKLocalization::EnglishStrings();
    const TextMap ko = WySDKLocalization::KoreanStrings();
    // The tables must differ pairwise, or a match in the cases below would not tell which table
    // was chosen.
    const std::vector<const TextMap*> tables{&zhHans, &zhHant, &en, &ko};
    for (std::size_t i = 0; i < tables.size(); ++i) {
        for (std::size_t j = i + 1; j < tables.size(); ++j) {
            EXPECT_NE(*tables[i], *tables[j]) << i << " " << j;
        }
    }
    struct Case {
        std::string_view code;
        const TextMap* table;
    };
    // A bare "zh" gets English, just like the unlisted "fr-FR" and the empty code; the Chinese
    // codes that reach a Chinese table carry a script or region part.
    for (const Case& c : {Case{"zh-Hans-CN", &zhHans}, Case{"zh-CN", &zhHans}, Case{"zh-TW", &zhHant},
                          Case{"zh-Hant", &zhHant}, Case{"zh", &en}, Case{"en-US", &en}, Case{"ko-KR", &ko},
                          Case{"fr-FR", &en}, Case{"", &en}}) {
        EXPECT_EQ(WySDKLocalization::StringsForLanguage(c.code), *c.table) << c.code;
    }
}

TEST_F(WySDKLocalizationTest, LookupAlwaysSpeaksEnglish) {
    // A Chinese culture makes the test meaningful: the class does see "zh-CN", yet the lookup
    // below still answers from the English table.
    engine::Device::SetUiCultureName("zh-CN");
    EXPECT_EQ(WySDKLocalization::GetSystemLang(), "zh-CN");
    const TextMap en = WySDKLocalization::EnglishStrings();
    for (const auto& [key, name] : kKeys) {
        EXPECT_EQ(WySDKLocalization::LocalizationValueWithKey(key), en.at(std::string(key))) << name;
    }
    // An unknown key is an error for the caller, not an empty text or the key echoed back.
    EXPECT_THROW(WySDKLocalization::LocalizationValueWithKey("NoSuchKey"), engine::ArgumentError);
}

} // namespace
