/*
 * Holds the current language's texts in one process-wide State and answers lookups by key from its
 * map. Initialize builds the common-data reader, then the language provider from the reader's
 * list, and leaves the map empty. The first lookup after that loads the table through LazyLoaded,
 * which ends in Fill, as Load does; Fill replaces the map and raises the table event.
 * SetPreferLanguage stores the languages, discards the map and reloads at once, so its own event
 * comes after the table event.
 */
#include "shell/i18n/i18n_manager.h"

#include <cctype>
#include <unordered_map>

#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/process_state.h"
#include "sdk/api/sdk_client.h"
#include "shell/i18n/i18n_res.h"
#include "shell/i18n/language_enum_mapping.h"
#include "shell/text_util.h"

namespace NibGame::I18n {

namespace {

struct State {
    bool displayRawKeyForDebug = false;
    std::shared_ptr<LangTextAsset> langAsset;
    I18nEvent<const std::string&> changeEvent;
    I18nEvent<LangCode> preferredLanguageChangeEvent;
    std::unordered_map<std::string, std::string> textMap;
    std::unique_ptr<PreferLanguageProvider> preferLanguage;
    // Not owned; the context must outlive its use by LazyLoaded.
    MirelNib* globalMirelNib = nullptr;
    std::unique_ptr<DataCommonReadHelper> commonReadHelper;
    // Also true after a failed load, when the map is empty; it means no further load is due.
    bool isLoaded = false;
};

State& S() {
    static State state;
    return state;
}

// The asset's own langCode wins; a null asset or an empty code gives the preferred language's
// member name, such as "en_US".
std::string TableName(const std::shared_ptr<LangTextAsset>& asset) {
    if (asset && !asset->langCode.empty()) {
        return asset->langCode;
    }
    return std::string(engine::EnumName(I18nManager::GetPreferredLanguage()));
}

// Fills the table and raises the table event with langCode.
void Fill(const std::shared_ptr<LangTextAsset>& asset, const std::string& langCode) {
    State& s = S();
    s.textMap.clear();
    s.langAsset = asset;
    std::size_t duplicates = 0;
    if (asset) {
        for (const LangItem& item : asset->items) {
            // emplace leaves an existing entry alone, so items a=1, a=2 store a=1 and count one
            // duplicate.
            if (!s.textMap.emplace(item.key, item.val).second) {
                ++duplicates;
                engine::Log::Warning(
                    engine::Format("[Language] table {0} holds the key \"{1}\" again; its first text is kept",
                                   langCode, item.key));
            }
        }
    }
    if (duplicates > 0) {
        engine::Log::Error(
            engine::Format("[Language] table {0} holds {1} duplicate key(s); each keeps its first text",
                           langCode, duplicates));
    }
    // Set before the event, because listeners call Get: with the flag still false, LazyLoaded
    // would load again and raise the event from inside itself.
    s.isLoaded = true;
    s.changeEvent.Invoke(langCode);
}

// zh_TW is singled out because cutting at "_" would give both Chinese languages "zh". "pt_BR"
// gives "pt"; a name without "_" is kept whole, since find then returns npos.
std::string ShortName(std::string_view name) {
    if (name == "zh_TW") {
        return "tw";
    }
    return std::string(name.substr(0, name.find('_')));
}

const std::vector<LangCode>& NoLanguages() {
    static const std::vector<LangCode> none;
    return none;
}

} // namespace

void I18nManager::Initialize(const std::string& sdkPlatform, MirelNib* context) {
    State& s = S();
    s.globalMirelNib = context;
    s.commonReadHelper = std::make_unique<DataCommonReadHelper>(context);
    const std::vector<LangCode>& supported = s.commonReadHelper->GetValidSupportedLanguages();
    // The provider gets the address of the reader's list, not a copy, so the reader has to be
    // built first and outlive that use.
    s.preferLanguage = std::make_unique<PreferLanguageProvider>(sdkPlatform, &supported);
    // A table looked up before now came from elsewhere; the next lookup loads from this context.
    Reset();
}

LangCode I18nManager::GetPreferredLanguage() {
    const State& s = S();
    return s.preferLanguage ? s.preferLanguage->GetPreferredLanguage() : LangCode::en_US;
}

LangCode I18nManager::GetChannelDefaultLanguage() {
    const State& s = S();
    return s.preferLanguage ? s.preferLanguage->GetChannelDefaultLanguage() : LangCode::en_US;
}

void I18nManager::SetPreferLanguage(LangCode languageCode, LangCode channelDefaultLanguageCode) {
    State& s = S();
    if (!s.preferLanguage) {
        engine::Log::Error("[Language] SetPreferLanguage before Initialize is ignored");
        return;
    }
    s.preferLanguage->SetLanguage(languageCode, channelDefaultLanguageCode);
    // Without this LazyLoaded would return early on the loaded flag and keep the old language's
    // texts.
    Reset();
    LazyLoaded();
    s.preferredLanguageChangeEvent.Invoke(languageCode);
    const WySdk::Api::WYLocaleLanguageCode sdkLanguage =
        LanguageEnumMapping::GetLanguageCodeMappingToWySDKLanguageCode(languageCode,
                                                                       WySdk::Api::WYLocaleLanguageCode::en);
    WySdk::Api::SdkClient::Instance().SetDefaultLanguage(sdkLanguage);
    engine::Log::Info(
        engine::Format("[Language] SetPreferLanguage preferredLanguage({0}), channelDefault({1}), "
                       "sdkLanguageCode({2})",
                       languageCode, channelDefaultLanguageCode, sdkLanguage));
}

std::string I18nManager::Get(const std::string& key) {
    // Runs even when raw keys are shown, so the first lookup raises the table event in both modes.
    LazyLoaded();
    const State& s = S();
    if (s.displayRawKeyForDebug) {
        return key;
    }
    const auto it = s.textMap.find(key);
    return it != s.textMap.end() ? it->second : key;
}

std::string I18nManager::GetFormat(const std::string& key, const std::vector<std::string>& paras) {
    // Checked before formatting, so that braces in a raw key are not parsed.
    if (DisplayRawKeyForDebug()) {
        LazyLoaded();
        return key;
    }
    // A key without text comes back as itself and is then formatted like a text; "{0}/{1}" with
    // "3" and "5" gives "3/5".
    const std::string text = Get(key);
    std::vector<engine::FormatArg> args;
    args.reserve(paras.size());
    for (const std::string& para : paras) {
        args.push_back(engine::MakeFormatArg(para));
    }
    return engine::FormatArgs(text, args);
}

void I18nManager::Load(const std::shared_ptr<LangTextAsset>& asset) {
    if (!asset) {
        engine::Log::Error("[Language] Load got no language table; keys show through");
    }
    // A null asset still goes through Fill: the map is emptied and marked loaded, and the event is
    // raised under the preferred language's name.
    Fill(asset, TableName(asset));
}

void I18nManager::LazyLoaded() {
    State& s = S();
    if (s.isLoaded) {
        return;
    }
    const std::string name(engine::EnumName(GetPreferredLanguage()));
    const std::string path = LangAssetPrefix + name + ".asset";
    std::shared_ptr<LangTextAsset> table;
    if (MirelFramework::IMirelRes* res = ResModuleOf(s.globalMirelNib)) {
        const auto handle = res->LoadAsset(path, MirelFramework::AssetLoadType::Main);
        handle->LoadSync();
        table = LangTextAsset::From(handle->AssetObject());
    }
    if (!table) {
        engine::Log::Error("[Language] cannot load the language table " + path + "; keys show through");
        // Filling with null sets the loaded flag, so later lookups answer keys without trying the
        // load and logging again.
        Fill(nullptr, name);
        return;
    }
    Fill(table, TableName(table));
}

// Raises no event and keeps langAsset, so LangAsset still answers the old table until the next
// load.
void I18nManager::Reset() {
    State& s = S();
    s.isLoaded = false;
    s.textMap.clear();
}

bool I18nManager::IsLoaded() {
    return S().isLoaded;
}

// Changes only the flag: false makes the next lookup reload, true without a table makes lookups
// answer keys.
void I18nManager::SetIsLoaded(bool loaded) {
    S().isLoaded = loaded;
}

std::shared_ptr<LangTextAsset> I18nManager::LangAsset() {
    return S().langAsset;
}

bool I18nManager::DisplayRawKeyForDebug() {
    return S().displayRawKeyForDebug;
}

void I18nManager::SetDisplayRawKeyForDebug(bool on) {
    S().displayRawKeyForDebug = on;
}

I18nEvent<const std::string&>& I18nManager::changeEvent() {
    return S().changeEvent;
}

I18nEvent<LangCode>& I18nManager::preferredLanguageChangeEvent() {
    return S().preferredLanguageChangeEvent;
}

const std::vector<LangCode>& I18nManager::GetValidSupportedLanguages() {
    State& s = S();
    return s.commonReadHelper ? s.commonReadHelper->GetValidSupportedLanguages() : NoLanguages();
}

bool I18nManager::IsLanguageSwitchSupported() {
    return GetValidSupportedLanguages().size() > 1;
}

std::string I18nManager::GetPrivacyUrl(LangCode language) {
    State& s = S();
    return s.commonReadHelper ? s.commonReadHelper->GetPrivacyUrl(language) : std::string();
}

std::string I18nManager::GetAgreementUrl(LangCode language) {
    State& s = S();
    return s.commonReadHelper ? s.commonReadHelper->GetAgreementUrl(language) : std::string();
}

std::string I18nManager::GetSupportedLanguageShortMappingName(LangCode language) {
    return ShortName(engine::EnumName(language));
}

std::string I18nManager::GetSupportedLanguageShortMappingName(const std::string& fullLengthString) {
    return ShortName(fullLengthString);
}

// Compares short names in value order: "zh" matches zh_CN first, while "TW" passes the others and
// matches zh_TW.
LangCode I18nManager::GetSupportedLanguageFromShortMappingName(const std::string& shortName) {
    for (const LangCode language : kAllLangCodes) {
        if (EqualsIgnoringCase(GetSupportedLanguageShortMappingName(language), shortName)) {
            return language;
        }
    }
    engine::Log::Error("GetSupportedLanguageFromShortMappingName error, shortName: " + shortName +
                       ", default return en_US");
    return LangCode::en_US;
}

I18nManager::DataCommonReadHelper* I18nManager::GetCommonDataHelper() {
    return S().commonReadHelper.get();
}

PreferLanguageProvider* I18nManager::GetPreferLanguageProvider() {
    return S().preferLanguage.get();
}

// Puts each State field back to its starting value; a field added to State needs a line here too.
NIB_PROCESS_RESET(engine::ResetStage::State, [] {
    State& s = S();
    s.displayRawKeyForDebug = false;
    s.langAsset.reset();
    s.changeEvent.Clear();
    s.preferredLanguageChangeEvent.Clear();
    s.textMap.clear();
    s.preferLanguage.reset();
    s.globalMirelNib = nullptr;
    s.commonReadHelper.reset();
    s.isLoaded = false;
})

} // namespace NibGame::I18n
