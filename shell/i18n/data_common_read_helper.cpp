/*
 * Answers language and legal-address questions from one JSON file, read on first need. The getters
 * call LazyInitialize, which runs two QueryByPath lookups, splits the texts at commas and fills
 * the language list and the two address maps. QueryByPath triggers ReadFile once and walks the
 * parsed tree. A failure at any stage is logged and leaves the data empty, so callers get an empty
 * list or an empty address and no retry takes place. The flags and containers are changed without
 * locking, so calls must not overlap between threads.
 */
#include "shell/i18n/data_common_read_helper.h"

#include <algorithm>
#include <string_view>

#include "framework/log/mirel_stopwatch.h"
#include "framework/res/asset_handle.h"
#include "framework/res/imirel_res.h"
#include "platform/engine/format.h"
#include "platform/engine/json_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "shell/i18n/i18n_res.h"
#include "shell/text_util.h"

namespace NibGame::I18n {

namespace {

bool ParseLanguage(const std::string& piece, LangCode& out) {
    // Parsing uses the trimmed text, so spaces around a comma do no harm, while the warning below
    // logs the piece as it was split.
    if (engine::ParseEnum(TrimSpaces(piece), out)) {
        return true;
    }
    engine::Log::Warning("[Language] LazyInitialize parse language error, " + piece);
    return false;
}

} // namespace

DataCommonReadHelper::DataCommonReadHelper(MirelNib* context)
    : globalMirelNib_(context), stopwatch_(MirelFramework::MirelStopwatch::Get("LaunchGameTime")) {
    stopwatch_->Start();
}

DataCommonReadHelper::~DataCommonReadHelper() = default;

void DataCommonReadHelper::ReadFile() {
    // Set before anything can fail, so each early return below leaves jObject_ empty for good and
    // later queries answer nullopt without touching the file again.
    fileRead_ = true;
    MirelFramework::IMirelRes* res = ResModuleOf(globalMirelNib_);
    if (res == nullptr) {
        engine::Log::Warning(std::string("[Language] no resource module to load ") + DataCommonPath);
        return;
    }
    const auto handle = res->LoadAsset(DataCommonPath, MirelFramework::AssetLoadType::Main);
    handle->LoadSync();
    // The cast gives null both for a missing asset and for one that is not text, so a single test
    // covers the two cases.
    const auto* text = dynamic_cast<const engine::TextAsset*>(handle->AssetObject().get());
    if (text == nullptr) {
        engine::Log::Warning(std::string("[Language] cannot load ") + DataCommonPath);
        return;
    }
    auto parsed = engine::ParseJson<nlohmann::json>(text->text());
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning(std::string("[Language] ") + DataCommonPath + " is not a JSON object");
        return;
    }
    jObject_ = std::move(*parsed);
}

std::optional<std::string> DataCommonReadHelper::QueryByPath(int id, int index) {
    if (!fileRead_) {
        ReadFile();
    }
    std::optional<std::string> answer;
    // A negative index is refused here because the cast to size_t below would turn it into a huge
    // number.
    if (jObject_ && index >= 0) {
        const auto common = jObject_->find("DataCommon");
        if (common != jObject_->end() && common->is_object()) {
            const auto datas = common->find("datas");
            if (datas != common->end() && datas->is_object()) {
                const auto record = datas->find(std::to_string(id));
                if (record != datas->end() && record->is_array() &&
                    static_cast<std::size_t>(index) < record->size()) {
                    const nlohmann::json& element = (*record)[static_cast<std::size_t>(index)];
                    // Strings come back without quotes; other values come back as their JSON text,
                    // so the number 5 gives "5" and a JSON null gives "null".
                    answer = element.is_string() ? element.get<std::string>() : element.dump();
                }
            }
        }
    }
    stopwatch_->Step([] { return std::string("I18nManager.DataCommonReadHelper.QueryByPath"); });
    return answer;
}

void DataCommonReadHelper::LazyInitialize() {
    if (lazyInitializeFlag_) {
        return;
    }
    // Set before the queries, so a failed read still counts as done. The address maps are filled
    // even when the language list is missing.
    lazyInitializeFlag_ = true;
    validSupportedLanguages_.clear();
    agreementUrls_.clear();
    privacyUrls_.clear();

    const std::optional<std::string> languages = QueryByPath(SupportedLanguagesId, ElementIndex);
    if (!languages || languages->empty()) {
        engine::Log::Warning("[Language] LazyInitialize got empty string at `datas.11057.7`");
    } else {
        for (const std::string& piece : SplitByComma(*languages)) {
            LangCode language{};
            if (ParseLanguage(piece, language)) {
                validSupportedLanguages_.push_back(language);
            }
        }
    }

    const std::optional<std::string> urls = QueryByPath(UrlsId, ElementIndex);
    if (!urls || urls->empty()) {
        engine::Log::Warning("[Language] LazyInitialize got empty string at `datas.11058.7`");
        return;
    }
    ReadUrls(*urls);
}

void DataCommonReadHelper::ReadUrls(const std::string& text) {
    const std::vector<std::string> pieces = SplitByComma(text);
    // Walks whole groups of three and ignores an incomplete tail: with 7 pieces the groups start
    // at 0 and 3, and the last piece is dropped. An unknown language skips its whole group, which
    // keeps the following groups aligned. When a language is listed twice, the later addresses
    // win.
    for (std::size_t i = 0; i + 3 <= pieces.size(); i += 3) {
        LangCode language{};
        if (!ParseLanguage(pieces[i], language)) {
            continue;
        }
        privacyUrls_[language] = TrimSpaces(pieces[i + 1]);
        agreementUrls_[language] = TrimSpaces(pieces[i + 2]);
    }
}

const std::vector<LangCode>& DataCommonReadHelper::GetValidSupportedLanguages() {
    LazyInitialize();
    return validSupportedLanguages_;
}

std::string DataCommonReadHelper::UrlOf(const std::map<LangCode, std::string>& urls, LangCode language,
                                        const char* what) {
    // The caller passes the map by reference before it is filled; this call fills that same
    // member, so the lookups below see the data.
    LazyInitialize();
    const bool supported = std::find(validSupportedLanguages_.begin(), validSupportedLanguages_.end(),
                                     language) != validSupportedLanguages_.end();
    // A language needs both a place in the supported list and an address. If zh_CN has an address
    // but is not listed as supported, the en_US address is returned instead.
    if (const auto it = urls.find(language); supported && it != urls.end()) {
        return it->second;
    }
    // The fallback does not ask whether en_US is itself in the supported list; an address for it
    // is enough.
    if (const auto it = urls.find(LangCode::en_US); it != urls.end()) {
        engine::Log::Info(
            engine::Format("[Language] {0} return fallback(en_US), paramLanguage({1})", what, language));
        return it->second;
    }
    engine::Log::Info(engine::Format("[Language] {0} return empty string, fallback(en_US) failed", what));
    return {};
}

std::string DataCommonReadHelper::GetPrivacyUrl(LangCode language) {
    return UrlOf(privacyUrls_, language, "GetPrivacyUrl");
}

std::string DataCommonReadHelper::GetAgreementUrl(LangCode language) {
    return UrlOf(agreementUrls_, language, "GetAgreementUrl");
}

} // namespace NibGame::I18n
