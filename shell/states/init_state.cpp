/*
 * Prepares the launch in two halves, divided by the resource module's initialisation. OnEnter does
 * the work that need not wait for that module and registers a callback; OnResInitialized then sets
 * up the languages and moves on. waiting_ joins the halves: OnEnter sets it and the callback or
 * OnExit clears it, so the second half runs at most once per entry.
 */
#include "shell/states/init_state.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/log/flog.h"
#include "framework/log/mirel_stopwatch.h"
#include "framework/res/imirel_res.h"
#include "platform/assets/asset_objects.h"
#include "platform/assets/png_encoder.h"
#include "platform/engine/application.h"
#include "platform/engine/errors.h"
#include "platform/engine/file_io.h"
#include "platform/engine/log.h"
#include "platform/engine/paths.h"
#include "platform/engine/resources.h"
#include "sdk/api/sdk_client.h"
#include "shell/i18n/i18n_manager.h"
#include "shell/sdk/sdk_manager.h"
#include "shell/states/check_update_state.h"

namespace NibGame {

namespace {

// The lambda keeps only the pointer, so text must outlive its use; the callers here pass string
// literals.
void Step(MirelFramework::IMirelStopwatch& stopwatch, const char* text) {
    stopwatch.Step([text] { return std::string(text); });
}

} // namespace

std::filesystem::path InitState::CloseButtonFilePath() {
    return engine::Paths::PersistentDataPath() / CloseButtonFileName;
}

bool InitState::EnsureCloseButtonFile() {
    if (engine::Application::IsEditor()) {
        return false;
    }
    const std::filesystem::path path = CloseButtonFilePath();
    std::error_code ec;
    // With ec given, a failed lookup does not throw but counts as "not there", and the write is
    // attempted. A file already present is accepted whatever it contains.
    if (std::filesystem::exists(path, ec)) {
        return true;
    }
    const auto resource = engine::Resources::LoadText(CloseButtonResource);
    if (resource == nullptr) {
        FLog::W("[InitState] no engine resource " + std::string(CloseButtonResource) + " for " +
                path.string());
        return false;
    }
    std::string error;
    // These two exception types end in the same warning as a failed write, so a damaged picture
    // does not stop start-up; other types pass through.
    try {
        const auto texture =
            assets::Texture2D::FromBytes(std::string(CloseButtonResource), resource->bytes());
        const std::vector<std::uint8_t> png = assets::EncodePng(*texture);
        if (engine::WriteFileAtomic(
                path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
            return true;
        }
    } catch (const engine::FormatError& e) {
        error = e.what();
    } catch (const engine::ArgumentError& e) {
        error = e.what();
    }
    FLog::W("[InitState] could not write " + path.string() + ": " + error);
    return false;
}

void InitState::OnEnter() {
    stopwatch_ = MirelFramework::MirelStopwatch::Get("LaunchGameTime");
    stopwatch_->Start();
    SDKManager::Init();
    EnsureCloseButtonFile();
    SDKManager::DCLoadStep(5);
    if (CheckUpdateState::CanDoEarly(context())) {
        // The order matters: the SDK must have the consent before the request asks it for the
        // device id.
        CheckUpdateState::PrepareDo(context());
        CheckUpdateState::Do(Context());
    }
    Step(*stopwatch_, "InitState OnEnter before RegisterInitializeSuccessCallback");

    MirelFramework::IMirelRes* res = context().Res();
    if (res == nullptr) {
        FLog::E("[InitState] there is no resource module to wait for");
        return;
    }
    const std::weak_ptr<InitState> weak = weak_from_this();
    // With an expired pointer the callback would do nothing and the load would never leave this
    // state.
    engine::Assert(!weak.expired(), "[InitState] the state must be owned by std::shared_ptr");
    // Set before registering: a callback run inside that call would otherwise find false and
    // return without moving on.
    waiting_ = true;
    // The callback may run at once, inside this call, or later from the resource module.
    res->RegisterInitializeSuccessCallback([weak] {
        if (const auto self = weak.lock()) {
            self->OnResInitialized();
        }
    });
}

void InitState::OnExit() {
    // A callback that comes after the state was left finds false and does nothing.
    waiting_ = false;
}

void InitState::OnResInitialized() {
    // Reads and clears in one step, so a repeated notification is ignored.
    if (!std::exchange(waiting_, false)) {
        return;
    }
    SDKManager::DCLoadStep(6);
    Step(*stopwatch_, "InitState OnEnter  RegisterInitializeSuccessCallback");
    using I18n::I18nManager;
    I18nManager::Initialize(WySdk::Api::SdkClient::Instance().GetDcPlatform(), context().Mirel);
    Step(*stopwatch_, "InitState OnEnter before _InitLang");
    I18nManager::SetPreferLanguage(I18nManager::GetPreferredLanguage(),
                                   I18nManager::GetChannelDefaultLanguage());
    SDKManager::DCLoadStep(7);
    Step(*stopwatch_, "InitState OnEnter Initialize");
    // Stopped before the move, so that the next state's work is not timed here.
    stopwatch_->Stop();
    Goto(GameLoadState::LoadingPage);
}

} // namespace NibGame
