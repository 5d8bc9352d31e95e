#include "shell/i18n/language_enum_mapping.h"

#include <gtest/gtest.h>

namespace {

using engine::SystemLanguage;
using NibGame::I18n::LangCode;
using NibGame::I18n::LanguageEnumMapping;
using WySdk::Api::WYLocaleLanguageCode;

TEST(LanguageEnumMapping, DeviceLanguagesSelectTheirRowElseTheDefault) {
    const struct {
        SystemLanguage device;
        LangCode expected;
    } cases[] = {
        {SystemLanguage::Chinese, LangCode::zh_CN},
        {SystemLanguage::ChineseSimplified, LangCode::zh_CN},
        {SystemLanguage::ChineseTraditional, LangCode::zh_TW},
        {SystemLanguage::Portuguese, LangCode::pt_BR},
        {SystemLanguage::Turkish, LangCode::tr_TR},
        {SystemLanguage::Russian, LangCode::ko_KR},
        {SystemLanguage::Unknown, LangCode::ko_KR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageEnumMapping::GetSystemMappingToLanguageCode(c.device, LangCode::ko_KR), c.expected)
            << static_cast<int>(c.device);
    }
}

TEST(LanguageEnumMapping, EveryLanguageHasItsSdkLanguage) {
    const WYLocaleLanguageCode expected[] = {
        WYLocaleLanguageCode::zh_hans, WYLocaleLanguageCode::en, WYLocaleLanguageCode::de,
        WYLocaleLanguageCode::fr,      WYLocaleLanguageCode::it, WYLocaleLanguageCode::es,
        WYLocaleLanguageCode::pl,      WYLocaleLanguageCode::pt, WYLocaleLanguageCode::tr,
        WYLocaleLanguageCode::ja,      WYLocaleLanguageCode::ko, WYLocaleLanguageCode::zh_hant,
    };
    for (const LangCode language : NibGame::I18n::kAllLangCodes) {
        EXPECT_EQ(LanguageEnumMapping::GetLanguageCodeMappingToWySDKLanguageCode(language,
                                                                                 WYLocaleLanguageCode::pi),
                  expected[static_cast<int>(language)])
            << engine::EnumName(language);
    }
    EXPECT_EQ(LanguageEnumMapping::GetLanguageCodeMappingToWySDKLanguageCode(static_cast<LangCode>(40),
                                                                             WYLocaleLanguageCode::pi),
              WYLocaleLanguageCode::pi);
}

} // namespace
