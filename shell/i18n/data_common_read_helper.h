#pragma once
// DataCommonReadHelper: reads the common data file once and answers the supported languages and
// the privacy-policy and user-agreement addresses per language from it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/i18n/lang_code.h"

namespace MirelFramework {
class IMirelStopwatch;
}

namespace NibGame {
class MirelNib;
}

namespace NibGame::I18n {

class DataCommonReadHelper {
public:
    // The text asset read, through the context's resource module.
    static constexpr const char* DataCommonPath = "Assets/GameRes/Config/Data/DataCommon.json";
    // Record and element of the supported languages ("en_US,zh_CN").
    static constexpr int SupportedLanguagesId = 11057;
    // Record and element of the addresses (groups of language, privacy address, agreement address).
    static constexpr int UrlsId = 11058;
    static constexpr int ElementIndex = 7;

    // context may be null: the default host's resource module is used then.
    explicit DataCommonReadHelper(MirelNib* context);
    ~DataCommonReadHelper();
    DataCommonReadHelper(const DataCommonReadHelper&) = delete;
    DataCommonReadHelper& operator=(const DataCommonReadHelper&) = delete;

    // Element index of record id ("DataCommon.datas.<id>") as text; nullopt when the record is
    // missing, not a list or shorter. Reads the file on the first query.
    std::optional<std::string> QueryByPath(int id, int index);
    // Reads the languages and addresses once; a failure is not retried.
    void LazyInitialize();

    // The supported languages in file order.
    const std::vector<LangCode>& GetValidSupportedLanguages();
    // The language's privacy-policy address when it is supported and listed, else en_US's, else "".
    std::string GetPrivacyUrl(LangCode language);
    // The same over the user-agreement addresses.
    std::string GetAgreementUrl(LangCode language);

private:
    void ReadFile();
    void ReadUrls(const std::string& text);
    std::string UrlOf(const std::map<LangCode, std::string>& urls, LangCode language, const char* what);

    MirelNib* globalMirelNib_;
    std::optional<nlohmann::json> jObject_;
    bool fileRead_ = false;
    std::vector<LangCode> validSupportedLanguages_;
    std::map<LangCode, std::string> agreementUrls_;
    std::map<LangCode, std::string> privacyUrls_;
    bool lazyInitializeFlag_ = false;
    std::shared_ptr<MirelFramework::IMirelStopwatch> stopwatch_;
};

} // namespace NibGame::I18n
