/*
 * Answers questions about the device from values set by the caller, falling back to the process
 * locale for language and culture and to a stored file for the identifier. SplitLocale normalises
 * a locale name into parts that both the language lookup and the culture name build on. All state
 * sits in one Facts object, which a process reset replaces with a fresh one.
 */
#include "platform/engine/device.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"

namespace engine {
namespace {

// An empty optional means "not set", so the getter derives the value instead; a set value wins
// even if it is an empty string.
struct Facts {
    std::optional<SystemLanguage> language;
    std::optional<std::string> cultureName;
    std::optional<std::string> uniqueId;
    // The identifier read or made for a data folder, so it is not read from disk each call.
    std::filesystem::path idFolder;
    std::string idForFolder;
};

Facts& State() {
    static Facts facts;
    return facts;
}

// The locale that decides the messages language, as the C library picks it.
std::string_view ProcessLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is present but empty counts as unset: with LC_ALL="" and LANG="fr_FR"
        // the result is "fr_FR".
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return {};
}

// A locale name split as language, optional script and optional territory.
struct LocaleParts {
    std::string language;
    std::string script;
    std::string territory;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast matters because tolower is undefined for negative values other than EOF, which
        // a plain char above 127 may be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// Splits "ll_TT.codeset@modifier" (or "ll-Ssss-TT"); nullopt for "", "C" and "POSIX".
std::optional<LocaleParts> SplitLocale(std::string_view locale) {
    // Cuts off codeset and modifier: "ja_JP.UTF-8" becomes "ja_JP". Without either mark the whole
    // name stays, since substr accepts npos as a length.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return std::nullopt;
    }
    LocaleParts parts;
    std::size_t cut = locale.find_first_of("_-");
    parts.language = Lower(locale.substr(0, cut));
    // Each round drops the part just read along with its separator. "zh-Hant-TW" gives language
    // "zh", then script "Hant", then territory "TW", after which cut is npos and the loop ends.
    while (cut != std::string_view::npos) {
        locale.remove_prefix(cut + 1);
        cut = locale.find_first_of("_-");
        std::string_view part = locale.substr(0, cut);
        // Length alone marks a script, so a later four-character part replaces an earlier one,
        // whereas the first territory is kept.
        if (part.size() == 4) {
            parts.script = Upper(part.substr(0, 1)) + Lower(part.substr(1));
        } else if (!part.empty() && parts.territory.empty()) {
            parts.territory = Upper(part);
        }
    }
    return parts;
}

// An explicit script outranks the territory, so "zh-Hans-TW" is simplified. The comparisons are
// exact and rely on the letter case SplitLocale produces.
SystemLanguage ChineseOf(const LocaleParts& parts) {
    if (parts.script == "Hant") {
        return SystemLanguage::ChineseTraditional;
    }
    if (parts.script == "Hans") {
        return SystemLanguage::ChineseSimplified;
    }
    if (parts.territory == "TW" || parts.territory == "HK" || parts.territory == "MO") {
        return SystemLanguage::ChineseTraditional;
    }
    if (parts.territory.empty()) {
        return SystemLanguage::Chinese;
    }
    // Reached with some other territory, as in "zh_CN" or "zh_SG".
    return SystemLanguage::ChineseSimplified;
}

// Draws 32 hexadecimal digits of 4 bits each, 128 bits in all.
std::string MakeIdentifier() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) {
        c = "0123456789abcdef"[digit(device)];
    }
    return id;
}

} // namespace

SystemLanguage LanguageFromLocale(std::string_view locale) {
    auto parts = SplitLocale(locale);
    if (!parts) {
        return SystemLanguage::English;
    }
    if (parts->language == "zh") {
        return ChineseOf(*parts);
    }
    using enum SystemLanguage;
    // Keys are lower case to match SplitLocale. Several codes may share a language, such as "he"
    // and "iw"; "zh" is absent because it was handled above.
    static const std::pair<std::string_view, SystemLanguage> kCodes[] = {
        {"af", Afrikaans},     {"ar", Arabic},        {"eu", Basque},        {"be", Belarusian},
        {"bg", Bulgarian},     {"ca", Catalan},       {"cs", Czech},         {"da", Danish},
        {"nl", Dutch},         {"en", English},       {"et", Estonian},      {"fo", Faroese},
        {"fi", Finnish},       {"fr", French},        {"de", German},        {"el", Greek},
        {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},     {"is", Icelandic},
        {"id", Indonesian},    {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
        {"ko", Korean},        {"lv", Latvian},       {"lt", Lithuanian},    {"no", Norwegian},
        {"nb", Norwegian},     {"nn", Norwegian},     {"pl", Polish},        {"pt", Portuguese},
        {"ro", Romanian},      {"ru", Russian},       {"sh", SerboCroatian}, {"sr", SerboCroatian},
        {"hr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},        {"sl", Slovenian},
        {"es", Spanish},       {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
        {"uk", Ukrainian},     {"vi", Vietnamese},
    };
    for (const auto& [code, language] : kCodes) {
        if (parts->language == code) {
            return language;
        }
    }
    return Unknown;
}

std::string CultureNameFromLocale(std::string_view locale) {
    auto parts = SplitLocale(locale);
    if (!parts) {
        return "en-US";
    }
    // No table is consulted, so a language that LanguageFromLocale reports as Unknown still gets
    // its culture name. Script precedes territory: "zh_Hant_TW" becomes "zh-Hant-TW".
    std::string name = parts->language;
    for (const std::string* part : {&parts->script, &parts->territory}) {
        if (!part->empty()) {
            name += '-' + *part;
        }
    }
    return name;
}

SystemLanguage Device::Language() {
    const auto& facts = State();
    // The locale is read again on each call until a language is set; nothing derived is cached.
    return facts.language ? *facts.language : LanguageFromLocale(ProcessLocale());
}

void Device::SetLanguage(SystemLanguage language) {
    State().language = language;
}

std::string Device::UiCultureName() {
    const auto& facts = State();
    return facts.cultureName ? *facts.cultureName : CultureNameFromLocale(ProcessLocale());
}

void Device::SetUiCultureName(std::string name) {
    State().cultureName = std::move(name);
}

// Tries the set value, then the one remembered for the current folder, then the file, and finally
// makes a new one.
std::string Device::UniqueIdentifier() {
    auto& facts = State();
    if (facts.uniqueId) {
        return *facts.uniqueId;
    }
    auto folder = Paths::PersistentDataPath();
    // Comparing folders makes a changed data path load or create that folder's own identifier.
    if (facts.idFolder == folder && !facts.idForFolder.empty()) {
        return facts.idForFolder;
    }
    auto file = folder / "device_id";
    auto stored = ReadFileBytes(file);
    // An empty file is treated like a missing one and is written over with a new identifier.
    std::string id = stored && !stored->empty() ? *stored : MakeIdentifier();
    if (!stored || stored->empty()) {
        // A failed write only costs stability across runs; the identifier still holds for this one.
        WriteFileAtomic(file, id);
    }
    facts.idFolder = folder;
    facts.idForFolder = id;
    return id;
}

// The value stays in memory only; the "device_id" file is not touched.
void Device::SetUniqueIdentifier(std::string id) {
    State().uniqueId = std::move(id);
}

// Forgets set values and the remembered identifier but leaves the file, so a successfully stored
// identifier is read back on the next request.
NIB_PROCESS_RESET(engine::ResetStage::State, [] { State() = Facts{}; })

} // namespace engine
