/*
 * Settles two languages when it is constructed: the preferred one and the channel's default. A
 * stored pair is taken if both numbers are valid, otherwise both values are derived from the
 * device and the channel name. When a supported list is given, Reconcile then moves the preferred
 * language into it and saves whatever it replaced. Values from the device that need no replacement
 * stay in memory only, so the next construction asks the device again unless SetLanguage has
 * stored a choice.
 */
#include "shell/i18n/prefer_language_provider.h"

#include <algorithm>
#include <exception>

#include "platform/engine/device.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "shell/i18n/language_enum_mapping.h"

namespace NibGame::I18n {

namespace {

bool Contains(const std::vector<LangCode>& list, LangCode language) {
    return std::find(list.begin(), list.end(), language) != list.end();
}

// Builds the comma-separated names for the log lines of Reconcile; an empty list gives an empty
// string.
std::string Join(const std::vector<LangCode>& list) {
    std::string joined;
    for (const LangCode language : list) {
        if (!joined.empty()) {
            joined += ",";
        }
        joined += engine::EnumName(language);
    }
    return joined;
}

} // namespace

PreferLanguageProvider::PreferLanguageProvider(const std::string& sdkPlatform,
                                               const std::vector<LangCode>* supported) {
    if (!ReadFromStorage()) {
        engine::Log::Info("[Language] ReadFromStorage fail, goto InitialLanguageFromDevice");
        InitialLanguageFromDevice(sdkPlatform);
    }
    if (supported != nullptr) {
        Reconcile(*supported);
    }
}

bool PreferLanguageProvider::ReadFromStorage() {
    try {
        // -1 stands for a missing key, so a first run returns false without a warning; other
        // numbers outside LangCode are logged.
        const std::int32_t preferred = engine::Prefs::GetInt(StoreKey, -1);
        if (preferred == -1) {
            return false;
        }
        if (!IsLangCodeValue(preferred)) {
            engine::Log::Warning(
                engine::Format("[Language] preferredValue({0}) not defined in LangCode", preferred));
            return false;
        }
        const std::int32_t channel = engine::Prefs::GetInt(StoreChannelDefaultKey, -1);
        if (channel == -1) {
            return false;
        }
        if (!IsLangCodeValue(channel)) {
            engine::Log::Warning(
                engine::Format("[Language] channelValue({0}) not defined in LangCode", channel));
            return false;
        }
        // Both members are assigned only after both numbers have passed, so a false return never
        // leaves one stored value mixed with one old value.
        preferredLanguage_ = static_cast<LangCode>(preferred);
        channelDefaultLanguage_ = static_cast<LangCode>(channel);
    } catch (const std::exception& e) {
        // A throwing store counts as an unreadable one: the constructor goes on to the device
        // language instead of failing.
        engine::Log::Error(engine::Format("[Language] ReadFromStorage occurred exception:\n {0}", e.what()));
        return false;
    }
    engine::Log::Info(engine::Format("[Language] ReadFromStorage succeed, preferredLanguage({0}), "
                                     "channelDefaultLanguage({1})",
                                     preferredLanguage_, channelDefaultLanguage_));
    return true;
}

// Both keys are written together because ReadFromStorage rejects the pair when either is missing.
void PreferLanguageProvider::SaveToStorage() {
    engine::Prefs::SetInt(StoreKey, static_cast<std::int32_t>(preferredLanguage_));
    engine::Prefs::SetInt(StoreChannelDefaultKey, static_cast<std::int32_t>(channelDefaultLanguage_));
    engine::Prefs::Save();
    engine::Log::Info(
        engine::Format("[Language] SaveToStorage, preferredLanguage({0}), channelDefaultLanguage({1})",
                       preferredLanguage_, channelDefaultLanguage_));
}

// Does not check the values against a supported list; that happens at the next construction that
// is given one.
void PreferLanguageProvider::SetLanguage(LangCode preferred, LangCode channelDefault) {
    preferredLanguage_ = preferred;
    channelDefaultLanguage_ = channelDefault;
    SaveToStorage();
}

void PreferLanguageProvider::InitialLanguageFromDevice(const std::string& sdkPlatform) {
    bool isFallback = false;
    // isFallback affects only the logging; the returned language is used either way.
    channelDefaultLanguage_ =
        LanguageEnumMapping::GetChannelNameMappingToLanguageCode(sdkPlatform, isFallback);
    if (isFallback) {
        engine::Log::Warning(
            engine::Format("[Language] Unexpected sdkPlatform({0}), fallback as default({1})", sdkPlatform,
                           channelDefaultLanguage_));
    }
    const engine::SystemLanguage system = engine::Device::Language();
    preferredLanguage_ = LanguageEnumMapping::GetSystemMappingToLanguageCode(system, LangCode::en_US);
    engine::Log::Info(engine::Format("[Language] InitialLanguageFromDevice result, systemLanguage({0}), "
                                     "channelDefaultLanguage({1}) isFallback({2}), preferredLanguage({3})",
                                     static_cast<int>(system), channelDefaultLanguage_, isFallback,
                                     preferredLanguage_));
}

// Tries the preferred language, then the channel's default, then the first supported one. If the
// preferred language is supported, nothing is changed or saved, and the channel's default is not
// checked.
void PreferLanguageProvider::Reconcile(const std::vector<LangCode>& supported) {
    if (Contains(supported, preferredLanguage_)) {
        engine::Log::Info(engine::Format("[Language] PreferLanguageProvider ctor read language OK, "
                                         "preferredLanguage({0}), channelDefaultLanguage({1})",
                                         preferredLanguage_, channelDefaultLanguage_));
        return;
    }
    const std::string list = Join(supported);
    if (Contains(supported, channelDefaultLanguage_)) {
        // Logged before the assignment so that the message still shows the language being
        // replaced.
        engine::Log::Info(
            engine::Format("[Language] ctor read preferredLanguage({0}) are not in support list[{1}], "
                           "replace with channelDefaultLanguage({2})",
                           preferredLanguage_, list, channelDefaultLanguage_));
        preferredLanguage_ = channelDefaultLanguage_;
    } else if (supported.empty()) {
        // The empty list needs its own branch because front() on an empty vector is undefined.
        engine::Log::Info(
            engine::Format("[Language] ctor read preferredLanguage({0}) and channelDefaultLanguage({1}), "
                           "but supported list are EMPTY!! fallback ALL to en_US",
                           preferredLanguage_, channelDefaultLanguage_));
        preferredLanguage_ = LangCode::en_US;
        channelDefaultLanguage_ = LangCode::en_US;
    } else {
        engine::Log::Info(
            engine::Format("[Language] ctor read preferredLanguage({0}) and channelDefaultLanguage({1}) "
                           "are not in support list[{2}], replace with firstOne({3})",
                           preferredLanguage_, channelDefaultLanguage_, list, supported.front()));
        // Neither language is in the list here, so both take its first entry; the order of the
        // list therefore decides the fallback.
        preferredLanguage_ = supported.front();
        channelDefaultLanguage_ = supported.front();
    }
    // Reached only after a replacement. With the same non-empty list, the next construction finds
    // the stored language supported and returns early.
    SaveToStorage();
}

} // namespace NibGame::I18n
