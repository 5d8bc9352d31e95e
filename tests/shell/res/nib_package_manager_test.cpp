/*
 * Exercises the views over asset packages that scripts query: the active package, which describes
 * installed content, and the preload package, which needs a manifest of its own. The views are
 * obtained statically and can exist before the package does, so a query made too early throws and
 * the same view works after Init. Tag lists arrive as one comma-separated string.
 */
#include "shell/res/nib_package_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/errors.h"
#include "tests/support/assets/package_fixture.h"

namespace {

using NibGame::Res::NibPackageManager;
using NibGame::Res::SplitByComma;

class NibPackageManagerTest : public assetstest::PackageTest {};

TEST(SplitByCommaTest, KeepsEmptyItems) {
    // Empty items are kept, so the result has one more entry than the text has commas: "" gives
    // one empty item and "," gives two.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {""}}, {"a", {"a"}}, {"a,b", {"a", "b"}}, {"a,,b", {"a", "", "b"}}, {",", {"", ""}}};
    for (const auto& [text, items] : cases) {
        EXPECT_EQ(SplitByComma(text), items) << '"' << text << '"';
    }
}

TEST_F(NibPackageManagerTest, TheActivePackageDescribesTheInstalledContent) {
    // The view made before the package exists finds it once it does.
    auto& active = NibPackageManager::GetActivePackage();
    EXPECT_THROW(active.Version(), engine::InvalidOperationError);
    Init();
    EXPECT_EQ(&active, &NibPackageManager::GetActivePackage());
    EXPECT_EQ(active.Version(), "1.0.0");
    EXPECT_EQ(active.PackTime(), 1000);
    EXPECT_TRUE(active.IsAssetInBundle(assetstest::kHello));
    EXPECT_FALSE(active.IsAssetInBundle("Assets/GameRes/Config/Missing.json"));
    EXPECT_TRUE(active.IsLoadFromStreaming(assetstest::kHello));
    // The content ships with the installation, so nothing is left to fetch: the per-asset query,
    // the tag query and the download size must agree on that.
    EXPECT_FALSE(active.IsNeedDownloadFromRemote(assetstest::kHello));
    EXPECT_FALSE(active.IsTagNeedDownloadFromRemote("config"));
    EXPECT_EQ(active.DownloadSizeOfTags("config,js"), 0);

    // The doubled comma yields an empty tag between the two real ones; it must neither fail nor
    // add assets.
    auto paths = active.GetAssetsOfTags("js,,config");
    // Sorted because the order across tags is not part of what is being checked.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"Assets/GameRes/Config/Hello.json",
                                               "Assets/GameRes/Config/Settings.asset",
                                               "Assets/GameRes/Js/game.mjs"}));
}

TEST_F(NibPackageManagerTest, ThePreloadPackageNeedsAManifestBeforeItsDownloaders) {
    Init();
    auto& preload = NibPackageManager::GetPreloadPackage();
    EXPECT_EQ(preload.Version(), "");
    // Init prepares the active package only. Without a manifest there is nothing to work out a
    // download from, so both downloaders must throw instead of returning an empty one that would
    // look finished.
    EXPECT_THROW(preload.CreateResourceDownloader("config", 4, 10), engine::InvalidOperationError);
    EXPECT_THROW(preload.CreateBundleDownloader(assetstest::kHello, 4, 10), engine::InvalidOperationError);
    EXPECT_FALSE(preload.FlushManifestVersionFile()) << "no version to write";
}

} // namespace
