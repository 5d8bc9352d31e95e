/*
 * Asks the server about newer content and turns the answer into the next load state. Do picks a
 * version file, Request builds and posts the message, and the callback leaves a CheckUpdateReply
 * in the shared context. OnUpdate polls that reply and hands it to Evaluate, which stores an
 * accepted result and moves on, or leaves through Fail. Because the reply lives in the context and
 * not in the state, the check can be started before the state is entered.
 */
#include "shell/states/check_update_state.h"

#include <filesystem>
#include <string>
#include <utility>

#include "framework/http/imirel_http.h"
#include "framework/http/mirel_http_request.h"
#include "framework/http/mirel_http_response_common.h"
#include "framework/log/flog.h"
#include "framework/res/yoo_asset_res.h"
#include "platform/assets/asset_system.h"
#include "platform/assets/package_manifest.h"
#include "platform/assets/resource_package.h"
#include "platform/engine/application.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/prefs.h"
#include "platform/engine/process_state.h"
#include "platform/engine/record.h"
#include "sdk/api/sdk_client.h"
#include "shell/config/config.h"
#include "shell/i18n/lang_code.h"
#include "shell/i18n/prefer_language_provider.h"
#include "shell/load/game_load_settings.h"
#include "shell/script/host_mem_cache.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/states/device_id_mask.h"
#include "shell/states/privacy_page_state.h"
#include "shell/update/check_update_messages.h"

namespace NibGame {

namespace {

// True once the check was started in this process.
bool sendCheckUpdated = false;
NIB_PROCESS_RESET(engine::ResetStage::State, [] { sendCheckUpdated = false; })

// The package whose version is checked.
constexpr const char* kPackageName = MirelFramework::YooAssetSupport::YooAssetRes::kPackageName;

// The name of the stored preferred language (its number text when it names no language), en_US
// when none is stored.
std::string PreferredLanguageName() {
    using I18n::LangCode;
    const char* key = I18n::PreferLanguageProvider::StoreKey;
    // HasKey decides the default: without a stored key the value is en_US, and the 1 given to
    // GetInt plays no part.
    const std::int32_t value = engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key, 1)
                                                          : static_cast<std::int32_t>(LangCode::en_US);
    if (!I18n::IsLangCodeValue(value)) {
        return std::to_string(value);
    }
    return std::string(engine::EnumName(static_cast<LangCode>(value)));
}

// The default package's version files: the sandbox one and the shipped one.
struct VersionFiles {
    std::filesystem::path sandbox;
    std::filesystem::path buildin;
};

// Asks the package for its paths when it is registered; otherwise puts them together from the
// persistent and streaming folders, the package name and the version file name. An early check,
// started before the resource module reports that it is ready, therefore does not depend on the
// package.
VersionFiles PackageVersionFiles() {
    if (const auto package = assets::AssetSystem::GetPackage(kPackageName)) {
        return {package->SandboxVersionFilePath(), package->BuildinVersionFilePath()};
    }
    const std::string name = assets::VersionFileName(kPackageName);
    return {engine::Paths::PersistentDataPath() / kPackageName / name,
            engine::Paths::StreamingAssetsPath() / kPackageName / name};
}

void StoreReply(const std::weak_ptr<GameLoadConext>& weak, CheckUpdateReply reply) {
    // A reply that arrives after the context is gone is dropped.
    if (const auto conext = weak.lock()) {
        conext->CheckUpdateResponse = std::move(reply);
    }
}

} // namespace

bool CheckUpdateState::SendCheckUpdated() {
    return sendCheckUpdated;
}

bool CheckUpdateState::CanDoEarly(const GameLoadConext& conext) {
    (void)conext;
    return PrivacyPageState::IsAgreePrivacy();
}

void CheckUpdateState::PrepareDo(const GameLoadConext& conext) {
    if (CanDoEarly(conext)) {
        // The SDK gets the consent here, ahead of Do, whose request reads the device id from the
        // same SDK.
        PrivacyPageState::SetAgreePrivacyContent();
    }
}

void CheckUpdateState::Do(const std::shared_ptr<GameLoadConext>& conext) {
    // Set before any work, so a failed read or a missing HTTP module also uses up the attempt and
    // OnEnter does not start another.
    sendCheckUpdated = true;
    const VersionFiles files = PackageVersionFiles();
    if (const auto text = engine::ReadFileBytes(files.sandbox)) {
        // The file's bytes become resVersion as they are; nothing is trimmed, so a trailing
        // newline in the file would be sent too.
        Request(conext, *text);
        return;
    }
    // Read as a file, not as a file:// URL: the folder's name may hold anything a URL must escape.
    if (const auto text = engine::ReadFileBytes(files.buildin)) {
        Request(conext, *text);
        return;
    }
    const std::string error = "cannot read " + files.buildin.string();
    FLog::E("[CheckUpdateState] reading the shipped version file failed: " + error);
    // received is true and httpOk false, so OnUpdate takes the ordinary failure path instead of
    // waiting for an answer that cannot come.
    conext->CheckUpdateResponse = {true, false, "", error};
}

void CheckUpdateState::Request(const std::shared_ptr<GameLoadConext>& conext, std::string_view resVersion) {
    WySdk::Api::SdkClient& sdk = WySdk::Api::SdkClient::Instance();
    const std::string deviceId = sdk.GetDeviceUdid();
    FLog::D("[PrivacyState] [LoadState] getDeviceUdid " + MaskDeviceId(deviceId));

    RequestHeader header;
    header.v = engine::Application::Version();
    header.mv = "i_am_meta_version";
    header.ct = 0;
    header.sk = deviceId;
    header.st = -999;
    header.aid = engine::Application::Identifier();
    header.lang = PreferredLanguageName();
    header.pf = sdk.GetDcPlatform();
    header.uk = "";
    header.notify = false;

    CheckUpdateParam param;
    param.method = "checkUpdate";
    param.dcDeq = 0;
    param.pname = engine::Application::Identifier();
    param.resVersion = std::string(resVersion);
    param.sk = deviceId;
    param.clientUid = engine::Prefs::GetInt(Key_NibUidCache, 0);

    // The text to send is built with the full device id; only then are both sk fields overwritten
    // with the masked form for the log. Masking earlier would send the mask to the server. An id
    // ending in 7f3a is logged as ****7f3a.
    const std::string text = CheckUpdateRequestText(header, param);
    header.sk = MaskDeviceId(deviceId);
    param.sk = header.sk;
    FLog::D("[CheckUpdateState] request " + CheckUpdateRequestText(header, param));

    MirelFramework::IMirelHttp* http = conext->Http();
    if (http == nullptr) {
        FLog::E("[CheckUpdateState] no HTTP module to send the update check");
        conext->CheckUpdateResponse = {true, false, "", "no HTTP module"};
        return;
    }
    const std::string url =
        std::string(Config::IsHTTPS() ? "https" : "http") + "://" + Config::Host() + "/account";
    // The callback captures no state object and holds the context weakly, so a request still under
    // way does not keep an abandoned load alive.
    const std::weak_ptr<GameLoadConext> weak = conext;
    auto request = http->Create(url, MirelFramework::MirelHttpMethod::POST);
    request->UseProcessor("nib").Body({text.begin(), text.end()});
    request->Timeout = RequestTimeoutSeconds;
    request
        ->OnResp<MirelFramework::MirelHttpResponseCommon>(
            [weak](MirelFramework::MirelHttpResponseCommon* response) {
                // Even an unusable response is stored as a failed reply; without one, received
                // would stay false and OnUpdate would go on waiting.
                if (response == nullptr) {
                    StoreReply(weak, {true, false, "", "not a common response"});
                    return;
                }
                CheckUpdateReply reply;
                reply.received = true;
                reply.httpOk = response->IsHttpSuccess();
                reply.body = response->body.value_or("");
                // A missing message adds nothing after the code: status 503 without one gives
                // "code 503 ", which Evaluate logs as the reason.
                if (!reply.httpOk) {
                    reply.error = "code " + std::to_string(response->responseCode) + " " +
                                  response->errorMsg.value_or("");
                }
                StoreReply(weak, std::move(reply));
            })
        .Send();
}

void CheckUpdateState::OnEnter() {
    // An early check from InitState has already set the flag, and this visit then only waits for
    // its reply.
    if (!sendCheckUpdated) {
        Do(Context());
    }
    // The machine updates the state right after its entry: an answer already here is evaluated then.
}

void CheckUpdateState::OnUpdate(float dt) {
    (void)dt;
    // Tested before the reply, so a no-patch build does not wait for the answer; one that comes
    // later merely stays in the context.
    if (Config::IsNoPatch()) {
        FLog::D("[CheckUpdateState] NoPatch Enabled");
        Goto(GameLoadState::StartJS);
        return;
    }
    // Until the callback, or a failure in Do or Request, has set received, each update does
    // nothing.
    if (context().CheckUpdateResponse.received) {
        Evaluate();
    }
}

// The accepted body is an array with the header as element 0 and, as element 1, an array whose
// first element is the result: [header, [result]]. The checks go from the outside in: HTTP status,
// header shape, errCode, result shape, retCode. Each failed check returns right after Fail, so a
// call makes exactly one move.
void CheckUpdateState::Evaluate() {
    const auto settings = GameLoadSettings::Instance();
    SDKManager::DCLoadStep(settings->dc_check_patch_version);
    const CheckUpdateReply& reply = context().CheckUpdateResponse;
    if (!reply.httpOk) {
        FLog::W("CheckUpdate request failed: {0}", reply.error);
        Fail();
        return;
    }
    FLog::D("[CheckUpdateState] response " + reply.body);
    const auto json = engine::ParseJson(reply.body);
    ResponseHeader header;
    // Only the header is required at this point. An error answer made of the header alone,
    // [header] with errCode 5, is thus reported by its code and not as a wrong shape.
    if (!json || !json->is_array() || json->empty() || !engine::FromJsonValue((*json)[0], header)) {
        FLog::W("CheckUpdate returned an answer of the wrong shape");
        Fail();
        return;
    }
    if (header.errCode != 0) {
        FLog::W("CheckUpdate returned errcode {0}", header.errCode);
        Fail();
        return;
    }
    CheckUpdateResult result;
    if (json->size() < 2 || !(*json)[1].is_array() || (*json)[1].empty() ||
        !engine::FromJsonValue((*json)[1][0], result)) {
        FLog::W("CheckUpdate returned an answer of the wrong shape");
        Fail();
        return;
    }
    if (result.retCode != 200) {
        FLog::W("CheckUpdate returned retcode {0}", result.retCode);
        Fail();
        return;
    }
    // The element as the server wrote it: nothing of the answer is rebuilt or re-written.
    const auto element = engine::JsonElementText(reply.body, {1, 0});
    // {1, 0} is the path to the result, the same element as (*json)[1][0]. If its text cannot be
    // located in the body, the parsed value is written out again instead.
    HostMemCache::Set("checkUpdateResponse",
                      element ? std::string(*element) : engine::DumpJson((*json)[1][0]));
    // Stored before the move, so the next state can find them in the context. UpdateResultJson
    // keeps the whole body, header included, unlike the single element cached above.
    context().UpdateResult = result;
    context().UpdateResultJson = reply.body;
    Goto(GameLoadState::Updating);
}

// Shared exit for every rejected answer: it reports a load step and continues to StartJS, so a
// failed check does not stop the load.
void CheckUpdateState::Fail() {
    SDKManager::DCLoadStep(GameLoadSettings::Instance()->dc_no_need_download);
    Goto(GameLoadState::StartJS);
}

} // namespace NibGame
