// The start-up states Init, LoadingPage and Privacy on the load host: the road of a first and a
// later launch, the consent and region answers (late, repeated, at once) and the stored region.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_objects.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/record.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/ui/canvas.h"
#include "presentation/camera/default_camera_manager.h"
#include "presentation/presentation_context.h"
#include "shell/game_loader.h"
#include "shell/load/base_game_load_state.h"
#include "shell/loading/loading_page_view.h"
#include "shell/loading/splash_screen.h"
#include "shell/states/check_update_state.h"
#include "shell/states/init_state.h"
#include "shell/states/loading_page_state.h"
#include "shell/states/privacy_page_state.h"
#include "tests/support/shell/load_host.h"

namespace {

using engine::LogKind;
using NibGame::GameLoadState;
using NibGame::PrivacyPageState;
using WySdk::Api::UserRegionInfoEventArgs;

// Records that the machine entered it.
class StandIn : public NibGame::BaseGameLoadState {
public:
    // The list is borrowed, not copied, so it must outlive the machine that holds this state.
    StandIn(std::vector<GameLoadState>& entered, GameLoadState self) : entered_(entered), self_(self) {}

protected:
    void OnEnter() override { entered_.push_back(self_); }

private:
    std::vector<GameLoadState>& entered_;
    GameLoadState self_;
};

// Runs a callback once from inside a frame, as the tick pass does in a running application.
class InFrame : public engine::CloneableComponent<InFrame> {
public:
    std::function<void()> once;

protected:
    void Update() override {
        // The callback is taken out before it runs, so later frames find nothing to run, and a
        // callback that sets a new one does not have it wiped.
        if (auto run = std::exchange(once, nullptr)) {
            run();
        }
    }
};

// On the splash: what the loading page looked like when the splash went, and in which frame.
class SplashWatch : public engine::CloneableComponent<SplashWatch> {
public:
    // Both pointers must be set before the splash goes, because OnDestroy writes through them
    // without a check. They point to the test's locals, which can still be read after this
    // component is gone.
    bool* progressShown = nullptr;
    std::int64_t* frame = nullptr;

protected:
    void OnDestroy() override {
        const NibGame::LoadingPage* page = NibGame::LoadingPage::Instance();
        *progressShown = page != nullptr && page->IsShowArea();
        *frame = engine::Time::FrameCount();
    }
};

// Row 11057 lists the supported languages. Row 11058 repeats groups of three: language, privacy
// URL, agreement URL. For en_US that gives p.example/en for the policy and a.example/en for the
// terms.
const char* const kDataCommon = R"({"DataCommon": {"datas": {
    "11057": [11057, "", "", "", "", "", "", "en_US,ja_JP"],
    "11058": [11058, "", "", "", "", "", "",
              "en_US,https://p.example/en,https://a.example/en,ja_JP,https://p.example/ja,https://a.example/ja"]}}})";
// In the tips text {0} takes the agreement link and {1} the policy link, the reverse of the URL
// order in row 11058.
const char* const kEnglish = R"({"langCode": "en_US", "items": [
    {"key": "k.confirm", "val": "Agree"}, {"key": "k.title", "val": "Privacy"},
    {"key": "k.agreement", "val": "Terms"}, {"key": "k.policy", "val": "Policy"},
    {"key": "k.termsofues.tips", "val": "Read {0} and {1}."}]})";
// The progress area starts inactive, so finding it active later proves that the loading page state
// switched it on.
const char* const kView = R"({"name": "LoadingPageView",
    "components": [{"type": "LoadingPage", "fields": {"progressAreaPath": "progress", "cubePaths": ["progress/c0"]}}],
    "children": [{"name": "progress", "active": false, "children": [{"name": "c0", "scale": [0, 0, 0]}]}]})";

class StartUpStatesTest : public loadtest::LoadHostTest {
public:
    // The assets are only registered here; each test calls StartHost itself, so it can still set
    // preferences or choose host options first.
    StartUpStatesTest() {
        extraAssets = {{"Assets/GameRes/Config/Data/DataCommon.json", kDataCommon},
                       {"Assets/GameRes/Config/assets_lang_en_US.asset", kEnglish},
                       {NibGame::kLoadingPageViewPath, kView}};
        resources_.Write("btn_close.tex", assets::Texture2D::ToBytes(1, 1, {255, 0, 0, 255}));
        engine::Resources::Rescan();
    }
    // Drops the machine while the environment it was given as a raw pointer is still there.
    ~StartUpStatesTest() override { fsm.reset(); }

    // A machine over Init, LoadingPage, Privacy and CheckUpdate (real or a stand-in), with
    // stand-ins after them, started in first.
    std::unique_ptr<NibGame::GameLoadFSM> MakeMachine(GameLoadState first, bool realCheckUpdate = false) {
        // Each machine gets a fresh context with no loader set, so these roads run without a
        // canvas or a splash. The test that needs both builds its machine by hand.
        auto machine =
            std::make_unique<NibGame::GameLoadFSM>(env.get(), std::make_shared<NibGame::GameLoadConext>());
        machine->Add(GameLoadState::Init, std::make_shared<NibGame::InitState>());
        machine->Add(GameLoadState::LoadingPage, std::make_shared<NibGame::LoadingPageState>());
        machine->Add(GameLoadState::Privacy, std::make_shared<PrivacyPageState>());
        if (realCheckUpdate) {
            machine->Add(GameLoadState::CheckUpdate, std::make_shared<NibGame::CheckUpdateState>());
        } else {
            machine->Add(GameLoadState::CheckUpdate,
                         std::make_shared<StandIn>(entered, GameLoadState::CheckUpdate));
        }
        machine->Add(GameLoadState::Updating, std::make_shared<StandIn>(entered, GameLoadState::Updating));
        machine->Add(GameLoadState::StartJS, std::make_shared<StandIn>(entered, GameLoadState::StartJS));
        // Start can pass through several states before it returns. Until then the fixture's fsm
        // still holds the previous machine or null, so callbacks that run during the start must
        // not use it.
        machine->Start(first);
        return machine;
    }

    // Compares whole lines, so "SetConsent true true" and "SetConsent true false" are counted
    // apart. The count covers the whole test, not just the latest machine.
    std::size_t Count(const std::string& line) const {
        const auto lines = journal.Lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // The texts of the log lines that contain part, in order.
    std::vector<std::string> LogLines(const std::string& part) const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries()) {
            if (entry.text.find(part) != std::string::npos) {
                lines.push_back(entry.text);
            }
        }
        return lines;
    }

    std::vector<GameLoadState> entered;
    std::unique_ptr<NibGame::GameLoadFSM> fsm;
};

TEST_F(StartUpStatesTest, AFirstLaunchShowsTheConsentDialogAndHoldsUntilTheUserAgrees) {
    StartHost();
    Sdk();
    fsm = MakeMachine(GameLoadState::Init, true);

    EXPECT_EQ(fsm->State(), GameLoadState::Privacy);
    EXPECT_FALSE(NibGame::CheckUpdateState::SendCheckUpdated());
    EXPECT_EQ(Count("sdk SetConsent true false"), 0u);
    // Init and the loading page report the steps up to 11. Step 23 comes with the dialog, and 24
    // follows only once the user agrees.
    EXPECT_EQ(sdk->LoadSteps(), (std::vector<std::string>{"5", "6", "7", "10", "11", "23"}));
    ASSERT_EQ(sdk->dialogs.size(), 1u);
    const WySdk::Api::WyAuthPopUpInfo& dialog = sdk->dialogs[0];
    EXPECT_EQ(dialog.title, "Privacy");
    EXPECT_EQ(dialog.confirm, "Agree");
    EXPECT_FALSE(dialog.showCancel);
    EXPECT_EQ(dialog.content,
              "Read <a href='https://a.example/en'>Terms</a> and <a href='https://p.example/en'>Policy</a>.");
    EXPECT_EQ(LogLines("[PrivacyState] "),
              (std::vector<std::string>{"[d] [PrivacyState] IsLanguageSwitchSupportedInNative: True \n\n",
                                        "[d] [PrivacyState] preferredLanguage: en_US \n\n",
                                        "[d] [PrivacyState] IsLanguageSwitchSupported: True \n\n",
                                        "[d] [PrivacyState] agreementUrl: https://a.example/en \n\n",
                                        "[d] [PrivacyState] privacyUrl: https://p.example/en \n\n",
                                        "[d] [PrivacyState] content: " + dialog.content + " \n\n"}));

    // A refusal is logged but leaves nothing behind: no preference is written and the machine
    // stays in Privacy, so a later agreement can still move it on.
    sdk->AnswerConsent(0);
    Frame();
    EXPECT_TRUE(log.Contains(LogKind::Warning, "User not agreed the privacy"));
    EXPECT_EQ(fsm->State(), GameLoadState::Privacy);
    EXPECT_FALSE(engine::Prefs::HasKey("Privacy_Agree"));

    sdk->AnswerConsent(1);
    engine::Prefs::Reload(); // saved to disk
    EXPECT_EQ(engine::Prefs::GetInt("Privacy_Agree", 0), 1);
    // Agreeing in the dialog sends "true true", while consent read back from the preferences is
    // sent as "true false". The two counts show that this launch used only the first form.
    EXPECT_EQ(Count("sdk SetConsent true true"), 1u);
    EXPECT_EQ(Count("sdk SetConsent true false"), 0u);
    const auto deviceAuth = std::find_if(sdk->dcs.begin(), sdk->dcs.end(),
                                         [](const auto& dc) { return dc.first == "device_auth"; });
    ASSERT_NE(deviceAuth, sdk->dcs.end());
    EXPECT_EQ(deviceAuth->second, (WySdk::Api::TextMap{{"auth_step", "1"}}));
    EXPECT_EQ(sdk->LoadSteps().back(), "24");
    // The masked tail is in the log and the full id is not; either check alone would miss a line
    // that logged both.
    EXPECT_TRUE(log.Contains(LogKind::Info, "[LoadState] [PrivacyState] SetContent Finish ****0001"));
    EXPECT_FALSE(log.Contains(LogKind::Info, "device-id-0001"));
    Frame(); // the machine moves at its next tick
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate);
    EXPECT_TRUE(NibGame::CheckUpdateState::SendCheckUpdated());

    // A later agreement (say, a dialog the scripts asked for) repeats the consent steps and moves nothing.
    sdk->AnswerConsent(1);
    Frame();
    EXPECT_EQ(Count("sdk SetConsent true true"), 2u);
    // The real CheckUpdate state is free to move on, so this only rules out a return to Privacy.
    EXPECT_NE(fsm->State(), GameLoadState::Privacy);
}

TEST_F(StartUpStatesTest, ALaterLaunchChecksEarlyAndPassesPrivacyWithinTheStart) {
    // Stored before the machine starts, because Init already reads it when deciding on the early
    // check.
    engine::Prefs::SetInt("Privacy_Agree", 1);
    StartHost();
    Sdk();
    fsm = MakeMachine(GameLoadState::Init, true);

    EXPECT_TRUE(NibGame::CheckUpdateState::SendCheckUpdated()); // sent from Init
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate);
    // The stored consent goes to the SDK twice in one launch. The exact count catches both a lost
    // hand-over and an extra one.
    EXPECT_EQ(Count("sdk SetConsent true false"), 2u);
    EXPECT_EQ(Count("sdk ShowAuthDialog"), 0u);
    // Steps 23 and 24 are absent because no dialog was shown.
    EXPECT_EQ(sdk->LoadSteps(), (std::vector<std::string>{"5", "6", "7", "10", "11"}));
}

TEST_F(StartUpStatesTest, InitWaitsForTheResourceModuleThenSetsUpTheLanguage) {
    // With false the host comes back before the resource module is ready, which the assert below
    // confirms. Otherwise Init would have nothing to wait for.
    StartHost(loadtest::kSettingsAsset, false);
    Sdk();
    ASSERT_FALSE(env->GetModule<MirelFramework::IMirelRes>()->IsInited());

    fsm = MakeMachine(GameLoadState::Init);
    EXPECT_EQ(fsm->State(), GameLoadState::Init);
    // Only step 5 is reported before the wait; 6 and 7 must not appear until the resources are
    // ready.
    EXPECT_EQ(sdk->LoadSteps(), (std::vector<std::string>{"5"}));
    RunUntil([this] { return fsm->State() != GameLoadState::Init; });
    EXPECT_EQ(fsm->State(), GameLoadState::Privacy);
    EXPECT_EQ(NibGame::I18n::I18nManager::Get("k.confirm"), "Agree");
    EXPECT_EQ(sdk->LoadSteps(), (std::vector<std::string>{"5", "6", "7", "10", "11", "23"}));
}

TEST_F(StartUpStatesTest, TheLoadingPageFitsTheCanvasShowsItsProgressAreaThenTheSplashGoesInTheSameFrame) {
    StartHost();
    Sdk();
    // With consent stored, Privacy passes at once, so the whole road to CheckUpdate fits into the
    // single frame below.
    engine::Prefs::SetInt("Privacy_Agree", 1);
    MirelFramework::DefaultCameraManager cameraMng;
    cameraMng.OnInitialize(env.get());
    MirelFramework::PresentationContext::SetCameraMng(&cameraMng);

    auto canvasObject = engine::SceneObject::Create("canvas");
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    auto splashObject = engine::SceneObject::Create("splash");
    auto* splash = splashObject->AddComponent<NibGame::SplashScreen>();
    bool progressShown = false;
    // Starts at -1 while enteredIn starts at -2, so the two can't compare equal if neither the
    // splash's end nor the callback took place.
    std::int64_t destroyedIn = -1;
    // Sits on the splash object itself, so its OnDestroy runs when that object is destroyed.
    auto* watch = splashObject->AddComponent<SplashWatch>();
    watch->progressShown = &progressShown;
    watch->frame = &destroyedIn;
    auto loaderObject = engine::SceneObject::Create("loader");
    loaderObject->SetActive(false); // the loader must not wake and start its own road
    auto* loader = loaderObject->AddComponent<NibGame::GameLoader>();
    loader->canvas = canvasObject->GetComponent<engine::ui::Canvas>();
    loader->splash = splash;

    std::int64_t enteredIn = -2;
    auto driver = engine::SceneObject::Create("driver");
    // Starting the machine from inside a frame gives a frame number to compare with the one in
    // which the splash is destroyed.
    driver->AddComponent<InFrame>()->once = [&] {
        enteredIn = engine::Time::FrameCount();
        auto context = std::make_shared<NibGame::GameLoadConext>();
        context->Loader = engine::Ref<NibGame::GameLoader>(loader);
        fsm = std::make_unique<NibGame::GameLoadFSM>(env.get(), context);
        fsm->Add(GameLoadState::LoadingPage, std::make_shared<NibGame::LoadingPageState>());
        fsm->Add(GameLoadState::Privacy, std::make_shared<PrivacyPageState>());
        fsm->Add(GameLoadState::CheckUpdate, std::make_shared<StandIn>(entered, GameLoadState::CheckUpdate));
        fsm->Start(GameLoadState::LoadingPage);
    };
    Frame();
    MirelFramework::PresentationContext::SetCameraMng(nullptr); // the camera module is a local

    ASSERT_NE(fsm, nullptr);
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate);
    NibGame::LoadingPage* page = NibGame::LoadingPage::Instance();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Owner().Parent(), canvasObject.get());
    EXPECT_TRUE(page->progressArea->ActiveSelf());
    EXPECT_TRUE(splashObject->IsDestroyed());
    // Read at the moment the splash was destroyed, so it proves the order: the progress area was
    // already showing. The check on the page above only proves the final state.
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(destroyedIn, enteredIn);
    EXPECT_NE(NibGame::UIUtil::CanvasSize, glm::vec2(0.0f));
    EXPECT_EQ(scaler->referenceResolution, NibGame::UIUtil::CanvasSize);
    EXPECT_EQ(scaler->matchWidthOrHeight, static_cast<float>(NibGame::UIUtil::MatchWidthOrHeight));
    EXPECT_EQ(sdk->LoadSteps(), (std::vector<std::string>{"10", "11"}));
}

TEST_F(StartUpStatesTest, TheRegionIsAskedOnlyWhileNoAgeLimitIsStored) {
    StartHost();
    engine::Prefs::SetInt("Privacy_Agree", 1);
    // Any value but -1 counts as stored, even 0 and -2, so none of these three starts asks for the
    // region.
    for (const int stored : {0, 18, -2}) {
        engine::Prefs::SetInt("FetchUserRegionInfo_Legal", stored);
        fsm = MakeMachine(GameLoadState::Privacy);
        EXPECT_EQ(Count("sdk FetchUserRegionInfo true"), 0u) << stored;
    }
    // A stored -1 is treated like a missing key. The count runs on across machines: 1 after this
    // start, 2 after the start with the key deleted.
    engine::Prefs::SetInt("FetchUserRegionInfo_Legal", -1);
    fsm = MakeMachine(GameLoadState::Privacy);
    EXPECT_EQ(Count("sdk FetchUserRegionInfo true"), 1u);
    engine::Prefs::DeleteKey("FetchUserRegionInfo_Legal");
    fsm = MakeMachine(GameLoadState::Privacy);
    EXPECT_EQ(Count("sdk FetchUserRegionInfo true"), 2u);
}

TEST_F(StartUpStatesTest, TheRegionAnswerStoresItsJsonAndTheAgeLimitOnlyForAReportedAgeAtTheLimit) {
    StartHost();
    engine::Prefs::SetInt("Privacy_Agree", 1);
    fsm = MakeMachine(GameLoadState::Privacy);
    ASSERT_EQ(Count("sdk FetchUserRegionInfo true"), 1u);

    struct Case {
        int states;
        bool reported;
        int age;
        int limitedAge;
        int storedLegal; // -1: absent
    };
    // The limit is stored, not the age: 30 against 16 stores 16. An age equal to the limit is
    // enough (18 against 18), while 15 against 18, an unreported age, or a state other than 1
    // stores nothing.
    const std::vector<Case> cases = {
        {1, true, 18, 18, 18},  {1, true, 30, 16, 16}, {1, true, 15, 18, -1},
        {1, false, 30, 18, -1}, {0, true, 30, 18, -1}, {2, true, 30, 18, -1},
    };
    for (const Case& c : cases) {
        // Without this a limit stored by an earlier case would still be there in the cases that
        // expect none. The log is cleared for the same reason.
        engine::Prefs::DeleteKey("FetchUserRegionInfo_Legal");
        log.Clear();
        UserRegionInfoEventArgs answer;
        answer.States = c.states;
        answer.Message = "msg";
        answer.Age = c.age;
        answer.LimitedAge = c.limitedAge;
        answer.Country = "Atlantis";
        answer.IsReported = c.reported;
        // One machine serves all the answers, although it has already passed Privacy: the region
        // handler keeps working after the state is left.
        Sdk().AnswerRegion(answer);

        const std::string label = std::to_string(c.states) + " " + std::to_string(c.age);
        engine::Prefs::Reload(); // saved to disk
        EXPECT_EQ(engine::Prefs::GetInt("FetchUserRegionInfo_Legal", -1), c.storedLegal) << label;
        // The JSON is stored for failed answers too, with the same fields in the same order; only
        // the age limit depends on the outcome.
        EXPECT_EQ(engine::Prefs::GetString("FetchUserRegionInfo_Result"),
                  R"({"States":)" + std::to_string(c.states) + R"(,"Message":"msg","Age":)" +
                      std::to_string(c.age) + R"(,"LimitedAge":)" + std::to_string(c.limitedAge) +
                      R"(,"Country":"Atlantis","IsReported":)" + (c.reported ? "true" : "false") + "}")
            << label;
        EXPECT_EQ(log.Contains(LogKind::Warning, "OnFetchUserRegionInfoResult States Failed"), c.states != 1)
            << label;
        EXPECT_TRUE(log.Contains(LogKind::Info, "OnFetchUserRegionInfoResult 耗时: ")) << label;
        EXPECT_TRUE(
            log.Contains(LogKind::Info, "OnFetchUserRegionInfoResult States: " + std::to_string(c.states)))
            << label;
        EXPECT_FALSE(log.Contains(LogKind::Info, "Atlantis")) << label; // personal data stays out of the log
    }
}

TEST_F(StartUpStatesTest, AnswersDeliveredInsideTheCallAreNotLost) {
    StartHost();
    Sdk();
    // Both hooks answer while the SDK call is still running, before the state has returned from
    // asking. An answer must therefore be taken even when it arrives before the request call ends.
    sdk->onShowAuthDialog = [this] { sdk->AnswerConsent(1); };
    sdk->onFetchUserRegionInfo = [this] {
        UserRegionInfoEventArgs answer;
        answer.States = 1;
        answer.Age = 20;
        answer.LimitedAge = 18;
        answer.IsReported = true;
        sdk->AnswerRegion(answer);
    };
    fsm = MakeMachine(GameLoadState::Privacy);
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate); // moved on within the start
    EXPECT_EQ(engine::Prefs::GetInt("Privacy_Agree", 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt("FetchUserRegionInfo_Legal", -1), 18);
}

TEST_F(StartUpStatesTest, HandlersAreSubscribedOnceAndLeaveADroppedMachineAlone) {
    StartHost();
    Sdk();
    fsm = MakeMachine(GameLoadState::Privacy);
    ASSERT_EQ(fsm->State(), GameLoadState::Privacy);
    // Only the machine goes. The SDK handlers stay subscribed, so the answers below still store
    // the consent and the region result.
    fsm.reset(); // dropped while waiting for the answer

    sdk->AnswerConsent(1); // must not reach the dropped state
    EXPECT_EQ(engine::Prefs::GetInt("Privacy_Agree", 0), 1);
    EXPECT_EQ(Count("sdk SetConsent true true"), 1u);
    UserRegionInfoEventArgs region;
    region.States = 1;
    Sdk().AnswerRegion(region);
    EXPECT_TRUE(engine::Prefs::HasKey("FetchUserRegionInfo_Result"));

    // A second machine asks again; one answer runs one handler and moves that machine.
    engine::Prefs::DeleteKey("Privacy_Agree");
    fsm = MakeMachine(GameLoadState::Privacy);
    ASSERT_EQ(fsm->State(), GameLoadState::Privacy);
    EXPECT_EQ(Count("sdk ShowAuthDialog"), 2u);
    EXPECT_EQ(Count("sdk FetchUserRegionInfo true"), 2u);
    sdk->AnswerConsent(1);
    // One hand-over for each of the two answers. A handler subscribed again by the second machine
    // would have run twice for the second answer and made this 3.
    EXPECT_EQ(Count("sdk SetConsent true true"), 2u);
    Frame();
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate);
}

TEST_F(StartUpStatesTest, InsideTheEditorPrivacyOnlyMovesOn) {
    StartHost();
    Sdk();
    // The flag is needed only during the start, since Privacy is entered and left within it. It is
    // a global setting, so it is put back at once rather than left for later tests.
    engine::Application::SetIsEditor(true);
    fsm = MakeMachine(GameLoadState::Privacy);
    engine::Application::SetIsEditor(false);
    EXPECT_EQ(fsm->State(), GameLoadState::CheckUpdate);
    EXPECT_EQ(Count("sdk ShowAuthDialog"), 0u);
    EXPECT_EQ(Count("sdk FetchUserRegionInfo true"), 0u);
    EXPECT_EQ(Count("sdk SetConsent true false"), 0u);
}

TEST(PrivacyPageStateStatics, MakeHyperTextWrapsTheTextInALink) {
    // The address goes in as it is, with "?" and "=" unchanged, and empty input still gives a
    // complete link element.
    EXPECT_EQ(PrivacyPageState::MakeHyperText("https://x.example/a?b=1", "Terms"),
              "<a href='https://x.example/a?b=1'>Terms</a>");
    EXPECT_EQ(PrivacyPageState::MakeHyperText("", ""), "<a href=''></a>");
}

} // namespace
