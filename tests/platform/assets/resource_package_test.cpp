/*
 * Loads assets from a resource package laid out in a temporary directory and checks the resulting
 * handles, objects and files. Tests get a package from Init(), or create one and call
 * InitializeAsync themselves, then load by location. Synchronous loads are finished on return,
 * while asynchronous operations finish when player.Step() runs a frame or WaitForAsyncComplete
 * forces them. Built-in bundles live under streaming/ and downloaded ones under sandbox/, so
 * several tests place or alter files there, and those that steer what is loaded do so before
 * Init().
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_objects.h"
#include "platform/assets/bundle_format.h"
#include "platform/assets/scene_template.h"
#include "platform/engine/file_io.h"
#include "platform/engine/in_flight.h"
#include "platform/engine/resources.h"
#include "tests/support/assets/package_fixture.h"

namespace {

using assetstest::kHello;
using engine::TextAsset;

// A template component with a field table.
struct TestSpinner : engine::CloneableComponent<TestSpinner> {
    float speed = 0.0f;
    std::string label;
};
// Lists the fields that are filled from a template; the prefab test relies on both arriving in the
// clone.
NIB_RECORD(TestSpinner, speed, label)

// Answers a fixed offset and records every bundle it was asked about.
class RecordingDecryption : public assets::IDecryptionServices {
public:
    explicit RecordingDecryption(std::uint64_t offset) : offset_(offset) {}
    // Logs the bundle before answering, so a load that later fails still leaves its request in
    // asked.
    std::uint64_t LoadFromFileOffset(const assets::DecryptFileInfo& info) override {
        asked.push_back(info.bundleName);
        return offset_;
    }
    // The memory and stream variants throw, so a test whose load takes either path cannot pass
    // unnoticed.
    std::string LoadFromMemory(const assets::DecryptFileInfo&) override {
        throw std::logic_error("not implemented");
    }
    std::string LoadFromStream(const assets::DecryptFileInfo&) override {
        throw std::logic_error("not implemented");
    }
    std::uint32_t GetManagedReadBufferSize() override { return 1024; }
    // Requests in call order with repeats kept, so comparing the whole vector also checks how
    // often each bundle was asked for.
    std::vector<std::string> asked;

private:
    std::uint64_t offset_;
};

// A null object and an object of another type both give the marker text, because dynamic_cast on a
// null pointer yields null. A failed load therefore shows up as a readable mismatch instead of a
// crash.
std::string TextOf(const std::shared_ptr<engine::Object>& obj) {
    auto* text = dynamic_cast<TextAsset*>(obj.get());
    return text != nullptr ? std::string(text->text()) : std::string("<not a text>");
}

class ResourcePackageTest : public assetstest::PackageTest {};

TEST_F(ResourcePackageTest, InitialisesAsynchronouslyFromTheBuiltInPackage) {
    auto package = assets::AssetSystem::CreatePackage("DefaultPackage");
    auto op = package->InitializeAsync(Parameters());
    // Nothing has completed before the first frame, and the version reads as empty until then.
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(package->GetPackageVersion(), "");
    player.Step();
    // Stops here on failure, since the queries below only make sense on an initialised package.
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    EXPECT_EQ(package->GetPackageVersion(), "1.0.0");
    EXPECT_EQ(package->GetPackageTime(), 1000);
    EXPECT_TRUE(package->CheckLocationValid(kHello));
    EXPECT_FALSE(package->CheckLocationValid("Assets/GameRes/Config/Missing.json"));
    EXPECT_FALSE(package->IsNeedDownloadFromRemote(kHello));
}

TEST_F(ResourcePackageTest, InitialisationWithoutBuiltInFilesFails) {
    auto parameters = Parameters();
    // Points at a directory the test never creates. Initialisation still starts normally and
    // reports the failure through the operation in the next frame.
    parameters.buildinRootDirectory = dir / "nothing";
    auto package = assets::AssetSystem::CreatePackage("DefaultPackage");
    auto op = package->InitializeAsync(parameters);
    player.Step();
    EXPECT_EQ(op->Status(), assets::OperationStatus::Failed);
    EXPECT_NE(op->Error().find("version file"), std::string::npos);
    EXPECT_FALSE(package->IsInitialized());
}

TEST_F(ResourcePackageTest, TextLoadsSynchronouslyAndAsynchronouslyInALaterFrame) {
    auto package = Init();
    auto sync = package->LoadAssetSync(kHello);
    ASSERT_TRUE(sync->Succeeded()) << sync->Error();
    EXPECT_EQ(TextOf(sync->AssetObject()), "hello v1");
    EXPECT_EQ(sync->AssetObject()->Name(), "Hello");

    // Measured after Init() and the synchronous load, so the later checks count only the
    // asynchronous load: idle + 1 while it runs, idle again once it is done.
    const int idle = engine::InFlight::Count();
    auto async = package->LoadAssetAsync(kHello);
    int completions = 0;
    async->OnCompleted([&](engine::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(async->IsDone());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine::InFlight::Count(), idle + 1) << "a running load is work in flight";
    player.Step();
    // One frame both finishes the load and runs the callback, exactly once.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::InFlight::Count(), idle);
    EXPECT_EQ(async->AssetObject(), sync->AssetObject()); // one object per loaded asset
}

TEST_F(ResourcePackageTest, WaitForAsyncCompleteFinishesALoadInsideTheCall) {
    auto package = Init();
    auto async = package->LoadAssetAsync(kHello);
    bool called = false;
    async->OnCompleted([&](engine::AsyncOperation&) { called = true; });
    // No frame is stepped in this test, so the completion callback must run inside this call.
    async->WaitForAsyncComplete();
    EXPECT_TRUE(called);
    EXPECT_EQ(TextOf(async->AssetObject()), "hello v1");
}

TEST_F(ResourcePackageTest, EachAssetKindLoadsAsItsObject) {
    // Registered before the prefab is loaded, so that the component name in the template can be
    // turned into a TestSpinner.
    assets::RegisterTemplateComponent<TestSpinner>("TestSpinner");
    auto package = Init();

    auto data = package->LoadAssetSync("Assets/GameRes/Config/Settings.asset");
    auto* dataAsset = dynamic_cast<assets::DataAsset*>(data->AssetObject().get());
    ASSERT_NE(dataAsset, nullptr) << data->Error();
    EXPECT_EQ(dataAsset->Json()["level"], 3);

    auto texture = package->LoadAssetSync("Assets/GameRes/Art/Dot.tex");
    auto* tex = dynamic_cast<assets::Texture2D*>(texture->AssetObject().get());
    ASSERT_NE(tex, nullptr) << texture->Error();
    EXPECT_EQ(tex->Width(), 1);
    EXPECT_EQ(tex->Pixels(), (std::vector<std::uint8_t>{0xff, 0, 0, 0xff}));

    auto prefab = package->LoadAssetSync("Assets/GameRes/Prefabs/Panel.prefab");
    auto templ = std::dynamic_pointer_cast<engine::SceneObject>(prefab->AssetObject());
    ASSERT_NE(templ, nullptr) << prefab->Error();
    EXPECT_FALSE(templ->ActiveInHierarchy()); // templates never wake
    // Only the copy becomes active. It takes the template's name with "(Clone)" appended and keeps
    // the stored transform, children and component fields.
    auto clone = engine::Instantiate(*templ);
    EXPECT_EQ(clone->Name(), "Panel(Clone)");
    EXPECT_TRUE(clone->ActiveInHierarchy());
    EXPECT_EQ(clone->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    ASSERT_NE(clone->Find("Icon"), nullptr);
    // The child keeps its own inactive flag even though the clone's root is active.
    EXPECT_FALSE(clone->Find("Icon")->ActiveSelf());
    auto* spinner = clone->GetComponent<TestSpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_EQ(spinner->label, "go");

    // The location exists but holds a text, so asking for a texture fails the handle rather than
    // returning an object of the wrong type.
    auto wrongType = package->LoadAssetSync(kHello, std::type_index(typeid(assets::Texture2D)));
    EXPECT_EQ(wrongType->Status(), assets::OperationStatus::Failed);
}

TEST_F(ResourcePackageTest, SubAssetsComeBackAsAnArrayAfterTheMainAsset) {
    auto package = Init();
    auto op = package->LoadSubAssetsSync("Assets/GameRes/Js/game.mjs");
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    // Sub-asset handles leave the single object null; the main asset is element 0 of AllAssets()
    // and the sub-assets follow it.
    EXPECT_EQ(op->AssetObject(), nullptr);
    ASSERT_EQ(op->AllAssets().size(), 3u);
    EXPECT_EQ(TextOf(op->AllAssets()[0]), "export function main() {}");
    EXPECT_EQ(TextOf(op->AllAssets()[1]), "sub a");
    EXPECT_EQ(op->AllAssets()[2]->Name(), "b");
}

TEST_F(ResourcePackageTest, RawFilesResolveToALocalPathAndOnlyAsRawFiles) {
    auto package = Init();
    auto raw = package->LoadRawFileSync("Assets/GameRes/RawFiles/movie.bin");
    ASSERT_TRUE(raw->Succeeded()) << raw->Error();
    // An unreadable file gives an empty string here, which fails the comparison instead of
    // throwing.
    EXPECT_EQ(engine::ReadFileBytes(raw->RawFilePath()).value_or(""), "raw movie bytes");
    EXPECT_EQ(raw->AssetObject(), nullptr);
    // The two kinds of load do not stand in for each other: a raw file is refused as an asset, a
    // text as a raw file, and an unknown location fails as well.
    EXPECT_FALSE(package->LoadAssetSync("Assets/GameRes/RawFiles/movie.bin")->Succeeded());
    EXPECT_FALSE(package->LoadRawFileSync(kHello)->Succeeded());
    EXPECT_FALSE(package->LoadAssetSync("Assets/Nope.txt")->Succeeded());
}

TEST_F(ResourcePackageTest, ASandboxCopyOfABundleOverridesTheBuiltInOne) {
    // The sandbox copy must carry the same file name as the built-in bundle to take its place. Its
    // different text shows which of the two was read.
    const auto file = BundleOf(builtin, kHello);
    const auto bytes = assets::WriteBundle({{kHello, "from the sandbox"}});
    ASSERT_TRUE(engine::WriteFileAtomic(dir / ("sandbox/DefaultPackage/Bundles/" + file), bytes));
    auto package = Init();
    EXPECT_EQ(TextOf(package->LoadAssetSync(kHello)->AssetObject()), "from the sandbox");
}

TEST_F(ResourcePackageTest, EveryBundleIsReadFromTheDecryptionServicesOffset) {
    // The header is never looked at: junk there still loads when the archive starts at 13.
    const auto path = dir / ("streaming/DefaultPackage/" + BundleOf(builtin, kHello));
    std::string bytes = engine::ReadFileBytes(path).value();
    // Replaces the header with the same number of bytes, so the archive behind it does not move.
    bytes.replace(0, assets::kBundleHeaderSize, std::string(assets::kBundleHeaderSize, '?'));
    ASSERT_TRUE(engine::WriteFileAtomic(path, bytes));

    auto parameters = Parameters();
    // 13 is where the archive starts, so the loads succeed although the header is junk.
    auto decryption = std::make_shared<RecordingDecryption>(13);
    parameters.decryptionServices = decryption;
    auto package = Init(parameters);
    EXPECT_TRUE(package->LoadAssetSync(kHello)->Succeeded());
    EXPECT_TRUE(package->LoadAssetSync("Assets/GameRes/Art/Dot.tex")->Succeeded());
    // One request per bundle, in load order, and none from initialisation itself.
    EXPECT_EQ(decryption->asked, (std::vector<std::string>{BundleOf(builtin, kHello),
                                                           BundleOf(builtin, "Assets/GameRes/Art/Dot.tex")}));
}

TEST_F(ResourcePackageTest, ABundleReadFromTheWrongOffsetFails) {
    auto parameters = Parameters();
    // Offset 0 makes the loader take the header for the start of the archive, which it reports as
    // damage.
    parameters.decryptionServices = std::make_shared<RecordingDecryption>(0);
    auto package = Init(parameters);
    auto op = package->LoadAssetSync(kHello);
    EXPECT_EQ(op->Status(), assets::OperationStatus::Failed);
    EXPECT_NE(op->Error().find("damaged"), std::string::npos);
}

TEST_F(ResourcePackageTest, UnloadsDropBundlesAndTemplatesAsTheirKindSays) {
    auto package = Init();
    auto prefab = package->LoadAssetSync("Assets/GameRes/Prefabs/Panel.prefab");
    auto text = package->LoadAssetSync(kHello);
    ASSERT_EQ(package->LoadedBundleCount(), 2u);

    package->UnloadUnusedAssets(); // both are held
    EXPECT_EQ(package->LoadedBundleCount(), 2u);
    // Giving up the text handle lets the next unload drop its bundle, taking the count from 2 to
    // 1; the prefab handle still holds the other.
    text->Release();
    package->UnloadUnusedAssets();
    EXPECT_EQ(package->LoadedBundleCount(), 1u);

    // Keeps the template alive independently of the handle, so it can be examined after the handle
    // has lost it.
    auto templ = prefab->AssetObject();
    package->SoftUnloadAllAssets();
    EXPECT_EQ(package->LoadedBundleCount(), 0u);
    // A soft unload empties the handle even though it was never released, but leaves the template
    // object itself undestroyed.
    EXPECT_EQ(prefab->AssetObject(), nullptr);
    EXPECT_FALSE(templ->IsDestroyed());

    auto again = package->LoadAssetSync("Assets/GameRes/Prefabs/Panel.prefab");
    auto fresh = again->AssetObject();
    // The old template is still held, so its address cannot be reused and differing pointers
    // really mean a new object.
    EXPECT_NE(fresh, templ);
    package->ForceUnloadAllAssets();
    // A forced unload destroys the object even while fresh refers to it; the shared pointer only
    // keeps the memory readable for this check.
    EXPECT_TRUE(fresh->IsDestroyed());
}

TEST_F(ResourcePackageTest, ClearingTheSandboxRemovesDownloadedFiles) {
    auto package = Init();
    dir.Write("sandbox/DefaultPackage/Bundles/old.bundle", "x");
    // Named like a bundle the package uses, so clearing unused files must keep it, while
    // old.bundle belongs to no bundle and goes.
    dir.Write("sandbox/DefaultPackage/Bundles/" + BundleOf(builtin, kHello),
              assets::WriteBundle({{kHello, "s"}}));
    auto unused = package->ClearUnusedCacheFilesAsync();
    player.Step();
    EXPECT_TRUE(unused->Succeeded());
    EXPECT_FALSE(std::filesystem::exists(dir / "sandbox/DefaultPackage/Bundles/old.bundle"));
    EXPECT_TRUE(
        std::filesystem::exists(dir / ("sandbox/DefaultPackage/Bundles/" + BundleOf(builtin, kHello))));
    auto all = package->ClearAllCacheFilesAsync();
    player.Step();
    EXPECT_TRUE(all->Succeeded());
    // Clearing everything removes the package's sandbox directory too, not just the bundles in it.
    EXPECT_FALSE(std::filesystem::exists(dir / "sandbox/DefaultPackage"));
}

TEST_F(ResourcePackageTest, ASandboxVersionWithoutItsManifestFallsBackToTheBuiltInOne) {
    // Only the version file is written. Version 9.9.9 has no manifest beside it, so initialisation
    // succeeds with the built-in 1.0.0 and logs a warning.
    dir.Write("sandbox/DefaultPackage/PackageManifest_DefaultPackage.version", "9.9.9");
    auto package = Init();
    EXPECT_EQ(package->GetPackageVersion(), "1.0.0");
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "names no usable manifest"));
}

} // namespace
