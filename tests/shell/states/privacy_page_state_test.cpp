// The consent record: the stored agreement and its hand-over to the platform SDK.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "shell/states/device_id_mask.h"
#include "shell/states/privacy_page_state.h"
#include "tests/support/shell/load_host.h"

namespace {

using NibGame::PrivacyPageState;

// Pins down when consent counts as given and what handing it over does. Consent is one integer
// preference, so each test writes or leaves out that key and then calls the static methods
// directly, with no state machine running. SDK calls land in the shared journal, and comparing the
// whole journal checks the order of calls as well as their presence. The id mask is checked apart,
// without a host.
class PrivacyPageStateTest : public loadtest::LoadHostTest {};

TEST_F(PrivacyPageStateTest, ConsentIsOnRecordOnlyWhenTheStoredValueIsNotZeroAndItSurvivesAReload) {
    EXPECT_EQ(PrivacyPageState::KeyIsPrivacyAgree, "Privacy_Agree");
    EXPECT_FALSE(PrivacyPageState::IsAgreePrivacy());
    engine::Prefs::SetInt("Privacy_Agree", 0);
    EXPECT_FALSE(PrivacyPageState::IsAgreePrivacy());
    engine::Prefs::SetInt("Privacy_Agree", 1);
    engine::Prefs::Save();
    engine::Prefs::Reload();
    EXPECT_TRUE(PrivacyPageState::IsAgreePrivacy());
    EXPECT_TRUE(NibGame::CheckUpdateState::CanDoEarly(NibGame::GameLoadConext{}));
}

TEST_F(PrivacyPageStateTest, HandsOverTheConsentWithoutThePanelBetweenItsLogLinesWithTheIdMasked) {
    Sdk();
    // Puts the matching log lines into the same journal as the SDK calls, so one comparison shows
    // how the two interleave.
    const engine::LogListenerId listener = engine::Log::AddListener([this](const engine::LogEntry& entry) {
        if (entry.text.find("PrivacyState") != std::string::npos) {
            journal.Add("log " + entry.text);
        }
    });
    PrivacyPageState::SetAgreePrivacyContent();
    // The listener captures the fixture, so it has to go before the test ends.
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{
                                   "log [d] [LoadState] [PrivacyState]SetContent start \n\n",
                                   "sdk SetConsent true false",
                                   "sdk GetDeviceUdid",
                                   "log [d] [LoadState] [PrivacyState] SetContent Finish ****0001 \n\n",
                               }));
}

TEST_F(PrivacyPageStateTest, PrepareDoHandsOverConsentOnlyWhenItIsOnRecord) {
    Sdk();
    NibGame::CheckUpdateState::PrepareDo(NibGame::GameLoadConext{});
    EXPECT_TRUE(journal.Lines().empty());
    engine::Prefs::SetInt("Privacy_Agree", 1);
    // The first call left the journal empty, so the two lines expected below come from this call
    // alone.
    NibGame::CheckUpdateState::PrepareDo(NibGame::GameLoadConext{});
    EXPECT_EQ(journal.Lines(), (std::vector<std::string>{"sdk SetConsent true false", "sdk GetDeviceUdid"}));
}

TEST(DeviceIdMask, ShowsOnlyTheLastFourCharacters) {
    // Four characters or fewer give stars alone, since showing the last four of "abcd" would show
    // the whole id; "abcde" is the first to show a tail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"abc", "****"}, {"abcd", "****"}, {"abcde", "****bcde"}, {"device-id-0001", "****0001"}};
    for (const auto& [id, masked] : cases) {
        EXPECT_EQ(NibGame::MaskDeviceId(id), masked) << id;
    }
}

} // namespace
