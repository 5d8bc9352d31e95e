#pragma once
// I18nManager: the texts of the player's language by key, the choice of that language and of the
// channel's default language, the supported languages and the privacy and agreement addresses per
// language, and the events raised when a table loads and when the preferred language changes.
// Static; main thread only (the events may be subscribed from anywhere, they are raised on the main
// thread). Its log lines go straight to the engine log with the tag "[Language] ".

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/delegate.h"
#include "shell/i18n/data_common_read_helper.h"
#include "shell/i18n/i18n_event.h"
#include "shell/i18n/lang_code.h"
#include "shell/i18n/lang_text_asset.h"
#include "shell/i18n/prefer_language_provider.h"

namespace NibGame {
class MirelNib;
}

namespace NibGame::I18n {

// Called after a language table loaded, with the table's language name.
using OnLanguageChange = engine::Delegate<void(const std::string&)>;
// Called when the preferred language was set.
using OnPreferredLanguageChange = engine::Delegate<void(LangCode)>;

class I18nManager {
public:
    using DataCommonReadHelper = I18n::DataCommonReadHelper;

    // The native side can switch the language while running.
    static constexpr bool IsLanguageSwitchSupportedInNative = true;
    // Path of a language's table: this prefix, the LangCode member name, ".asset".
    static constexpr const char* LangAssetPrefix = "Assets/GameRes/Config/assets_lang_";

    // Keeps the context (whose resource module loads the assets; null: the default host's), reads
    // the supported languages and decides the languages. Called once at start-up with the SDK's
    // channel name.
    static void Initialize(const std::string& sdkPlatform, MirelNib* context);

    // The preferred language (en_US before Initialize).
    static LangCode GetPreferredLanguage();
    // The channel's default language (en_US before Initialize).
    static LangCode GetChannelDefaultLanguage();
    // Stores both languages, loads the preferred language's table, raises the preferred-language
    // event and tells the platform SDK its UI language.
    static void SetPreferLanguage(LangCode languageCode, LangCode channelDefaultLanguageCode);

    // The text of key in the current table (loaded when needed); the key itself when the table has
    // none or DisplayRawKeyForDebug is on.
    static std::string Get(const std::string& key);
    // Get, then composite formatting ({0}, {1}, ...) with paras; with DisplayRawKeyForDebug the key
    // unformatted. Throws engine::FormatError on a malformed format.
    static std::string GetFormat(const std::string& key, const std::vector<std::string>& paras);

    // Takes asset as the current table and raises the table event. A key held twice keeps its
    // first text (warned); a null asset gives an empty table (logged as an error).
    static void Load(const std::shared_ptr<LangTextAsset>& asset);
    // Loads the preferred language's table unless one is loaded. A missing table is an error: the
    // table is then empty, so keys show through, until the next Reset.
    static void LazyLoaded();
    // Forgets the table; the next lookup loads again.
    static void Reset();
    // True while the current table is the preferred language's.
    static bool IsLoaded();
    static void SetIsLoaded(bool loaded);
    // The table last loaded (null when none, or when the last load found none).
    static std::shared_ptr<LangTextAsset> LangAsset();

    // When on, every lookup answers its key.
    static bool DisplayRawKeyForDebug();
    static void SetDisplayRawKeyForDebug(bool on);

    // Raised after a table loaded.
    static I18nEvent<const std::string&>& changeEvent();
    // Raised by SetPreferLanguage.
    static I18nEvent<LangCode>& preferredLanguageChangeEvent();

    // The supported languages of the common data, in file order (empty before Initialize).
    static const std::vector<LangCode>& GetValidSupportedLanguages();
    // True when more than one language is supported.
    static bool IsLanguageSwitchSupported();
    // The language's privacy-policy address, falling back to en_US's.
    static std::string GetPrivacyUrl(LangCode language);
    // The language's user-agreement address, falling back to en_US's.
    static std::string GetAgreementUrl(LangCode language);

    // The short name of a language: "tw" for zh_TW, else the part before the first "_" ("en").
    static std::string GetSupportedLanguageShortMappingName(LangCode language);
    static std::string GetSupportedLanguageShortMappingName(const std::string& fullLengthString);
    // The first language (in value order) whose short name equals shortName ignoring case; en_US,
    // with an error, when none does.
    static LangCode GetSupportedLanguageFromShortMappingName(const std::string& shortName);

    // The common-data reader (null before Initialize).
    static DataCommonReadHelper* GetCommonDataHelper();
    // The language provider (null before Initialize).
    static PreferLanguageProvider* GetPreferLanguageProvider();
};

} // namespace NibGame::I18n
