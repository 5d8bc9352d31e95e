#pragma once
// PreferLanguageProvider: decides the player's language and the channel's default language, from
// the preferences store or else from the device and the channel, reconciled with the supported
// languages, and keeps both in the preferences store.

#include <string>
#include <vector>

#include "shell/i18n/lang_code.h"

namespace NibGame::I18n {

class PreferLanguageProvider {
public:
    // Preferences-store key of the preferred language (a LangCode number).
    static constexpr const char* StoreKey = "Key_PreferLanguageProvider_preferredLanguage";
    // Preferences-store key of the channel's default language (a LangCode number).
    static constexpr const char* StoreChannelDefaultKey = "Key_PreferLanguageProvider_channelDefaultLanguage";

    // Reads the stored choice (else asks the device) and reconciles it with supported; a null
    // supported list skips the reconciliation.
    PreferLanguageProvider(const std::string& sdkPlatform, const std::vector<LangCode>* supported);

    // Takes both stored values when both are LangCode numbers; false otherwise.
    bool ReadFromStorage();
    // Writes both values and flushes the store.
    void SaveToStorage();
    // Sets both values and saves them.
    void SetLanguage(LangCode preferred, LangCode channelDefault);
    // The channel's default for sdkPlatform and the preferred language from the device language.
    void InitialLanguageFromDevice(const std::string& sdkPlatform);

    LangCode GetPreferredLanguage() const { return preferredLanguage_; }
    LangCode GetChannelDefaultLanguage() const { return channelDefaultLanguage_; }

private:
    void Reconcile(const std::vector<LangCode>& supported);

    LangCode channelDefaultLanguage_ = LangCode::en_US;
    LangCode preferredLanguage_ = LangCode::en_US;
};

} // namespace NibGame::I18n
