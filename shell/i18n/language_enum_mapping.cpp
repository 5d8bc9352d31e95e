/*
 * Translates between the game's languages and those of the system and the SDK, using one table of
 * rows searched from the top. System lookups match a row's list, SDK lookups match its LangCode,
 * and either gives the caller's default when no row fits. Channel names use a separate list and
 * affect only the fallback flag.
 */
#include "shell/i18n/language_enum_mapping.h"

#include <array>
#include <initializer_list>

namespace NibGame::I18n {

namespace {

using engine::SystemLanguage;
using WySdk::Api::WYLocaleLanguageCode;

struct Row {
    LangCode language;
    // An initializer_list does not own its elements; they last here because the braces sit
    // directly in the static array's initializer.
    std::initializer_list<SystemLanguage> system;
    WYLocaleLanguageCode sdk;
};

const std::array<Row, 12>& Rows() {
    // Has one row for each LangCode; a language added to the enum needs a row here and a larger
    // size.
    static const std::array<Row, 12> rows{{
        {LangCode::zh_CN,
         {SystemLanguage::ChineseSimplified, SystemLanguage::Chinese},
         WYLocaleLanguageCode::zh_hans},
        {LangCode::en_US, {SystemLanguage::English}, WYLocaleLanguageCode::en},
        {LangCode::de_DE, {SystemLanguage::German}, WYLocaleLanguageCode::de},
        {LangCode::fr_FR, {SystemLanguage::French}, WYLocaleLanguageCode::fr},
        {LangCode::it_IT, {SystemLanguage::Italian}, WYLocaleLanguageCode::it},
        {LangCode::es_ES, {SystemLanguage::Spanish}, WYLocaleLanguageCode::es},
        {LangCode::pl_PL, {SystemLanguage::Polish}, WYLocaleLanguageCode::pl},
        {LangCode::pt_BR, {SystemLanguage::Portuguese}, WYLocaleLanguageCode::pt},
        {LangCode::tr_TR, {SystemLanguage::Turkish}, WYLocaleLanguageCode::tr},
        {LangCode::ja_JP, {SystemLanguage::Japanese}, WYLocaleLanguageCode::ja},
        {LangCode::ko_KR, {SystemLanguage::Korean}, WYLocaleLanguageCode::ko},
        {LangCode::zh_TW, {SystemLanguage::ChineseTraditional}, WYLocaleLanguageCode::zh_hant},
    }};
    return rows;
}

constexpr const char* kKnownChannels[] = {"Dummy",    "apple_global", "gp_global",
                                          "develope", "gp_dev",       "apple_dev"};

} // namespace

LangCode LanguageEnumMapping::GetSystemMappingToLanguageCode(SystemLanguage systemLanguage,
                                                             LangCode defaultValue) {
    for (const Row& row : Rows()) {
        // Two system values may lead to one language: Chinese and ChineseSimplified both give
        // zh_CN, while ChineseTraditional gives zh_TW.
        for (const SystemLanguage language : row.system) {
            if (language == systemLanguage) {
                return row.language;
            }
        }
    }
    return defaultValue;
}

WYLocaleLanguageCode
LanguageEnumMapping::GetLanguageCodeMappingToWySDKLanguageCode(LangCode languageCode,
                                                               WYLocaleLanguageCode defaultValue) {
    for (const Row& row : Rows()) {
        if (row.language == languageCode) {
            return row.sdk;
        }
    }
    return defaultValue;
}

LangCode LanguageEnumMapping::GetChannelNameMappingToLanguageCode(const std::string& channelName,
                                                                  bool& isFallback) {
    // Stays true unless the name equals a known channel exactly: "gp_dev" clears it, "GP_dev" does
    // not. The language is en_US in both cases.
    isFallback = true;
    for (const char* known : kKnownChannels) {
        if (channelName == known) {
            isFallback = false;
        }
    }
    return LangCode::en_US;
}

} // namespace NibGame::I18n
