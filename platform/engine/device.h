#pragma once
// Facts about the device: its language, its culture name and an identifier. Main thread only.

#include <string>
#include <string_view>

namespace engine {

// The device's user-interface language.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The language of a POSIX locale name ("ja_JP.UTF-8" -> Japanese, "zh_TW" -> ChineseTraditional);
// "", "C" and "POSIX" are English, an unlisted language is Unknown. Plain "zh" is Chinese.
SystemLanguage LanguageFromLocale(std::string_view locale);
// The culture name of a POSIX locale name ("ja_JP.UTF-8" -> "ja-JP", "fr" -> "fr");
// "", "C" and "POSIX" are "en-US".
std::string CultureNameFromLocale(std::string_view locale);

// Device facts; derived from the process locale (LC_ALL, else LC_MESSAGES, else LANG) unless set.
class Device {
public:
    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    // The culture name in "ja-JP" form.
    static std::string UiCultureName();
    static void SetUiCultureName(std::string name);

    // A random identifier kept in the file "device_id" of the persistent data folder, so it is
    // stable per data folder; a set value wins.
    static std::string UniqueIdentifier();
    static void SetUniqueIdentifier(std::string id);
};

} // namespace engine
