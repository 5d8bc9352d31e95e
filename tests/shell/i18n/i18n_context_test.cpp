/*
 * Checks that localization reads its common data and language table through a running context
 * passed to Initialize, rather than through the default host. Content is written and packed first,
 * then the context is started and the manager initialised on it.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/pack_content.h"
#include "sdk/api/sdk_client.h"
#include "sdk/api/sdk_client_factory.h"
#include "shell/i18n/i18n_manager.h"
#include "tests/shell/i18n/i18n_fixture.h"
#include "tests/support/shell/nib_context_fixture.h"

namespace {

using NibGame::I18n::I18nManager;
using NibGame::I18n::LangCode;

class I18nContextTest : public nibtest::NibContextTest {
protected:
    // The builder is process-wide state, so the destructor clears it again for later tests.
    I18nContextTest() {
        WySdk::Api::SdkClientFactory::SetBuilderForTests(
            [] { return std::make_shared<nibtest::LanguageSdkClient>(); });
    }
    ~I18nContextTest() override { WySdk::Api::SdkClientFactory::SetBuilderForTests({}); }
};

TEST_F(I18nContextTest, TablesAndCommonDataComeThroughTheContextsResourceModule) {
    // Index 7 of record 11057 is the supported-language list. The numbers before it are filler,
    // and ko_KR is the sole language offered.
    dir_.Write("src/Assets/GameRes/Config/Data/DataCommon.json",
               R"({"DataCommon": {"datas": {"11057": [0, 1, 2, 3, 4, 5, 6, "ko_KR"]}}})");
    dir_.Write("src/Assets/GameRes/Config/assets_lang_ko_KR.asset",
               R"({"items": [{"key": "k.loading", "val": "로딩 중"}], "langCode": "ko_KR"})");
    assets::PackContent(dir_ / "src/Assets", dir_ / "streaming", "1.0.0", {});
    NibGame::MirelNib& nib = MakeRunningContext();

    I18nManager::Initialize("gp_global", &nib);
    I18nManager::SetPreferLanguage(I18nManager::GetPreferredLanguage(),
                                   I18nManager::GetChannelDefaultLanguage());
    EXPECT_EQ(I18nManager::GetPreferredLanguage(), LangCode::ko_KR);
    EXPECT_EQ(I18nManager::Get("k.loading"), "로딩 중");
}

} // namespace
