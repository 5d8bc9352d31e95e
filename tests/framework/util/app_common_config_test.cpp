/*
 * Sets facts on the application object and checks that the config helper reports them as text,
 * integer codes and flags.
 */
#include <gtest/gtest.h>

#include "framework/util/app_common_config.h"
#include "framework/util/build_number_fetcher.h"
#include "platform/engine/application.h"
#include "platform/engine/process_state.h"

namespace {

using engine::Application;
using MirelFramework::AppCommonConfig;

class AppCommonConfigTest : public ::testing::Test {
protected:
    AppCommonConfigTest() { engine::ResetProcessState(); }
    // The facts are process-wide, so they are reset on the way out as well; otherwise values set
    // here would reach tests of other fixtures.
    ~AppCommonConfigTest() override { engine::ResetProcessState(); }
};

TEST_F(AppCommonConfigTest, ReadsTheApplicationFacts) {
    Application::SetVersion("2.3.4");
    Application::SetBuildNumber(4021);
    Application::SetPlatform(engine::RuntimePlatform::Android);
    EXPECT_EQ(AppCommonConfig::Version(), "2.3.4");
    EXPECT_EQ(AppCommonConfig::BuildNumber(), "4021");
    EXPECT_EQ(MirelFramework::Toolkit::BuildNumberFetcher::getBuildNumber(), "4021");
    // Callers see plain numbers, so the codes are pinned as literals. 11 comes from the Android
    // platform set above, while PlatformCode maps the platform it is given and ignores the one
    // set.
    EXPECT_EQ(AppCommonConfig::Platform(), 11);
    EXPECT_EQ(AppCommonConfig::PlatformCode(engine::RuntimePlatform::IPhonePlayer), 8);
    EXPECT_EQ(AppCommonConfig::PlatformCode(engine::RuntimePlatform::WebGL), 17);
    EXPECT_FALSE(AppCommonConfig::IsInEditor());
}

TEST_F(AppCommonConfigTest, NetworkTypeFollowsReachability) {
    struct Case {
        engine::NetworkReachability reachability;
        int type;
    };
    const Case cases[] = {{engine::NetworkReachability::NotReachable, 0},
                          {engine::NetworkReachability::ViaCarrierDataNetwork, 1},
                          {engine::NetworkReachability::ViaLocalAreaNetwork, 2}};
    for (const Case& c : cases) {
        Application::SetInternetReachability(c.reachability);
        EXPECT_EQ(AppCommonConfig::NetworkType(), c.type);
        // Any type but 0 counts as reachable, so the first row expects false and the other two
        // true.
        EXPECT_EQ(AppCommonConfig::IsNetworkReachable(), c.type != 0);
    }
}

} // namespace
