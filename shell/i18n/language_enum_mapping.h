#pragma once
// LanguageEnumMapping: which device languages select each LangCode, the platform SDK's language of
// each, and the channel's default language.

#include <string>

#include "platform/engine/device.h"
#include "sdk/api/enums/wy_locale_language_code.h"
#include "shell/i18n/lang_code.h"

namespace NibGame::I18n {

class LanguageEnumMapping {
public:
    // The first language whose device languages hold systemLanguage, else defaultValue.
    static LangCode GetSystemMappingToLanguageCode(engine::SystemLanguage systemLanguage,
                                                   LangCode defaultValue);
    // The platform SDK's language of languageCode, else defaultValue.
    static WySdk::Api::WYLocaleLanguageCode
    GetLanguageCodeMappingToWySDKLanguageCode(LangCode languageCode,
                                              WySdk::Api::WYLocaleLanguageCode defaultValue);
    // Always en_US; isFallback tells whether channelName is not one of the known channels.
    static LangCode GetChannelNameMappingToLanguageCode(const std::string& channelName, bool& isFallback);
};

} // namespace NibGame::I18n
