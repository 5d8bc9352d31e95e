/*
 * Runs the patch flow of a package against a local HTTP server: fetch the new manifest, download
 * the changed bundles, verify them, then install the version. The fixture packs version 2.0.0 for
 * the server, while the package starts at 1.0.0. Tests set faults in the shared maps and flags,
 * which the request handler reads on the server's threads, and step the player until an operation
 * ends. Failing runs finish by checking that the old version is still the installed one.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/assets/patch_operations.h"
#include "platform/assets/resource_downloader.h"
#include "platform/engine/file_io.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"
#include "tests/support/assets/package_fixture.h"
#include "tests/support/net/http_test_server.h"

namespace {

using assetstest::kHello;

// Main and fallback addresses on the test server.
class TestRemote : public assets::IRemoteServices {
public:
    // Keeps a reference, so the server must outlive the package that holds this object.
    explicit TestRemote(const nibtest::HttpTestServer& server) : server_(server) {}
    std::string GetRemoteMainURL(const std::string& file) override { return server_.Url("/main/" + file); }
    std::string GetRemoteFallbackURL(const std::string& file) override {
        return server_.Url("/fallback/" + file);
    }

private:
    const nibtest::HttpTestServer& server_;
};

// Serves dir/remote/DefaultPackage/<file> under /main/ and /fallback/, with faults a test sets.
class PatchTest : public assetstest::PackageTest {
protected:
    PatchTest() {
        assetstest::WriteContent(dir, "src2", "hello v2");
        // The manifest of the new version is kept, as tests need it for the names of the bundle
        // files and for a tampered copy.
        next = assetstest::Pack(dir, "src2", "remote", "2.0.0", 2000);
        for (const char* route : {"main", "fallback"}) {
            const std::string name = route;
            server.Handle("GET", "/" + name + "/(.*)",
                          [this, name](const httplib::Request& req, httplib::Response& res) {
                              const std::string file = req.matches[1];
                              // Requests are handled on the server's own threads and may overlap,
                              // while the counters are shared.
                              std::lock_guard lock(mutex);
                              // Counted before any fault is applied, so failed requests count as
                              // well.
                              ++hits[name + "/" + file];
                              if (req.has_header("Range")) {
                                  ranges[name + "/" + file] = req.get_header_value("Range");
                              }
                              // The count is kept per file, so with this flag the manifest's first
                              // request to the main address fails just as the bundle's does.
                              if (failMainOnce && name == "main" && hits[name + "/" + file] == 1) {
                                  res.status = 500;
                                  return;
                              }
                              // The file is read even if its bytes are replaced afterwards, so a
                              // replacement only works for a name that exists on disk; others give
                              // 404.
                              auto bytes = engine::ReadFileBytes(dir / ("remote/DefaultPackage/" + file));
                              if (!bytes) {
                                  res.status = 404;
                                  return;
                              }
                              if (const auto it = replace.find(file); it != replace.end()) {
                                  *bytes = it->second;
                              }
                              // The whole content is handed over even for a Range request; httplib
                              // cuts out the part asked for.
                              res.set_content(*bytes, "application/octet-stream");
                          });
        }
        server.Start();
    }
    ~PatchTest() override {
        // The packages go first, as their remote services refer to the server. Stopping the server
        // here, in the destructor's body, ends the handlers while the mutex and maps they use
        // still exist.
        engine::ResetProcessState();
        server.Stop();
    }

    assets::HostPlayModeParameters RemoteParameters() {
        auto parameters = Parameters();
        parameters.remoteServices = std::make_shared<TestRemote>(server);
        return parameters;
    }

    // Steps frames until the operation ends or 10 s of real time pass.
    bool StepUntilDone(const engine::AsyncOperation& op) {
        // Measured by the real clock, because the answers take real time while a step only
        // advances the player's. A false result means the time ran out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!op.IsDone() && std::chrono::steady_clock::now() < deadline) {
            player.Step();
            std::this_thread::yield();
        }
        return op.IsDone();
    }

    // The patch flow up to the downloads; returns the downloader after it ended.
    std::shared_ptr<assets::ResourceDownloaderOperation> Download(assets::ResourcePackage& package,
                                                                  int retries = 0) {
        auto pre = package.PreDownloadContentAsync("2.0.0", 5);
        // Non-fatal checks, since the fatal ones need a function that returns void.
        EXPECT_TRUE(StepUntilDone(*pre));
        EXPECT_TRUE(pre->Succeeded()) << pre->Error();
        auto downloader = pre->CreateResourceDownloader({"config", "js"}, 4, retries, 10);
        downloader->BeginDownload();
        EXPECT_TRUE(StepUntilDone(*downloader));
        return downloader;
    }

    // Unloads first, so that the text comes from the version installed now and not from an asset
    // loaded earlier. A failed load returns its error in angle brackets, which then shows up in
    // the failed comparison.
    std::string HelloText(assets::ResourcePackage& package) {
        package.SoftUnloadAllAssets();
        auto op = package.LoadAssetSync(kHello);
        auto* text = dynamic_cast<engine::TextAsset*>(op->AssetObject().get());
        return text != nullptr ? std::string(text->text()) : "<" + op->Error() + ">";
    }

    // Checks the reported version, the content really loaded and the absence of a version file in
    // the sandbox, since that file is what makes a later start pick a downloaded version.
    void ExpectOldVersionInstalled(assets::ResourcePackage& package) {
        EXPECT_EQ(package.GetPackageVersion(), "1.0.0");
        EXPECT_EQ(HelloText(package), "hello v1");
        EXPECT_FALSE(std::filesystem::exists(package.SandboxVersionFilePath()));
    }

    nibtest::HttpTestServer server;
    assets::PackageManifest next;
    std::mutex mutex;
    std::map<std::string, int> hits;
    std::map<std::string, std::string> ranges;  // file -> Range header asked for
    std::map<std::string, std::string> replace; // file -> bytes served instead
    bool failMainOnce = false;
};

TEST_F(PatchTest, ANewVersionDownloadsVerifiesAndBecomesTheInstalledOne) {
    auto package = Init(RemoteParameters());
    auto downloader = Download(*package);
    ASSERT_TRUE(downloader->Succeeded()) << downloader->Error();
    // Only the bundles whose content changed are fetched: the config bundle.
    EXPECT_EQ(downloader->TotalDownloadCount(), 1);
    EXPECT_EQ(downloader->CurrentDownloadCount(), 1);
    // Progress ends exactly at the announced total.
    EXPECT_EQ(downloader->CurrentDownloadBytes(), downloader->TotalDownloadBytes());
    EXPECT_EQ(package->GetPackageVersion(), "1.0.0"); // nothing installed yet

    // Downloading alone changes nothing for the user; this second operation switches the package
    // over and writes the version file.
    auto update = package->UpdatePackageManifestAsync("2.0.0", true, 60);
    ASSERT_TRUE(StepUntilDone(*update));
    ASSERT_TRUE(update->Succeeded()) << update->Error();
    EXPECT_EQ(package->GetPackageVersion(), "2.0.0");
    EXPECT_EQ(package->GetPackageTime(), 2000);
    EXPECT_EQ(engine::ReadFileBytes(package->SandboxVersionFilePath()).value_or(""), "2.0.0");
    EXPECT_EQ(HelloText(*package), "hello v2");

    // The next start reads the sandbox version.
    engine::ResetProcessState();
    // The reset stands in for a restart of the process, so the asset system has to be initialized
    // again before a package can be.
    assets::AssetSystem::Initialize();
    EXPECT_EQ(HelloText(*Init(RemoteParameters())), "hello v2");
    EXPECT_FALSE(
        std::filesystem::exists(dir / "sandbox/DefaultPackage/Temp/" / (BundleOf(next, kHello) + ".part")));
}

TEST_F(PatchTest, AFailedManifestFetchLeavesTheOldVersion) {
    // "missing" asks for 3.0.0, which the server does not have, so both addresses answer 404.
    for (const std::string fault : {"missing", "tampered"}) {
        auto package = Init(RemoteParameters());
        if (fault == "tampered") {
            // A trailing space leaves the JSON valid and its meaning unchanged, so only a check of
            // the exact bytes can notice it.
            replace[assets::ManifestFileName("DefaultPackage", "2.0.0")] = next.ToText() + " ";
        }
        auto pre = package->PreDownloadContentAsync(fault == "missing" ? "3.0.0" : "2.0.0", 5);
        ASSERT_TRUE(StepUntilDone(*pre));
        EXPECT_EQ(pre->Status(), assets::OperationStatus::Failed) << fault;
        // The update is tried even though the step before it failed, and has to fail by itself.
        auto update = package->UpdatePackageManifestAsync(fault == "missing" ? "3.0.0" : "2.0.0", true, 5);
        ASSERT_TRUE(StepUntilDone(*update));
        EXPECT_EQ(update->Status(), assets::OperationStatus::Failed) << fault;
        ExpectOldVersionInstalled(*package);
        // Each fault starts from a fresh process state.
        engine::ResetProcessState();
        assets::AssetSystem::Initialize();
    }
}

TEST_F(PatchTest, ATamperedOrTruncatedBundleIsRejectedAndNothingIsInstalled) {
    const std::string file = BundleOf(next, kHello);
    const std::string good = engine::ReadFileBytes(dir / ("remote/DefaultPackage/" + file)).value();
    std::string flipped = good;
    // One flipped bit keeps the size the same, so the hash alone can reveal it. The other variant
    // is three bytes short and is reported as a hash error as well.
    flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
    for (const std::string& served : {flipped, good.substr(0, good.size() - 3)}) {
        replace[file] = served;
        auto package = Init(RemoteParameters());
        auto downloader = Download(*package);
        EXPECT_EQ(downloader->Status(), assets::OperationStatus::Failed);
        EXPECT_NE(downloader->Error().find("SHA-256"), std::string::npos) << downloader->Error();
        EXPECT_FALSE(std::filesystem::exists(dir / ("sandbox/DefaultPackage/Bundles/" + file)));
        // The partial file has to go too, or a later attempt could resume from the bad bytes.
        EXPECT_FALSE(std::filesystem::exists(dir / ("sandbox/DefaultPackage/Temp/" + file + ".part")));
        // The flush after a failed download is not made, so the old version stays.
        ExpectOldVersionInstalled(*package);
        engine::ResetProcessState();
        assets::AssetSystem::Initialize();
    }
}

TEST_F(PatchTest, AFailedFileIsTriedAgainFromTheFallbackAddress) {
    // With one retry allowed, the first request gets a 500 from the main address and the second
    // goes to the fallback, hence one hit each.
    failMainOnce = true;
    auto package = Init(RemoteParameters());
    auto downloader = Download(*package, 1);
    ASSERT_TRUE(downloader->Succeeded()) << downloader->Error();
    const std::string file = BundleOf(next, kHello);
    EXPECT_EQ(hits["main/" + file], 1);
    EXPECT_EQ(hits["fallback/" + file], 1);
}

TEST_F(PatchTest, AnUnsafeVersionIsRefusedWithAWarningAndNoRequest) {
    auto package = Init(RemoteParameters());
    for (const std::string& version : {std::string("../2.0.0"), std::string("2.0.0/x"), std::string(),
                                       std::string(65, '1'), std::string("a..b")}) {
        // Neither operation is stepped: a refused version has failed by the time the call returns,
        // before any request could be sent.
        auto pre = package->PreDownloadContentAsync(version, 5);
        auto update = package->UpdatePackageManifestAsync(version, true, 5);
        EXPECT_EQ(pre->Status(), assets::OperationStatus::Failed) << version;
        EXPECT_EQ(update->Status(), assets::OperationStatus::Failed) << version;
        EXPECT_NE(pre->Error().find("not due"), std::string::npos);
        EXPECT_FALSE(package->FlushManifestVersionFile(version));
    }
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "refused version"));
    EXPECT_TRUE(hits.empty());
    ExpectOldVersionInstalled(*package);
}

TEST_F(PatchTest, ACancelledDownloaderFetchesNothing) {
    auto package = Init(RemoteParameters());
    auto pre = package->PreDownloadContentAsync("2.0.0", 5);
    ASSERT_TRUE(StepUntilDone(*pre));
    auto downloader = pre->CreateResourceDownloader({"config"}, 1, 0, 10);
    // There is something to fetch, so the missing request below is due to the cancellation and not
    // to an empty list.
    EXPECT_GT(downloader->TotalDownloadBytes(), 0u);
    downloader->CancelDownload();
    EXPECT_EQ(downloader->Error(), "user abort");
    // Beginning after a cancel must not start anything; the three frames below would give a
    // started download its chance.
    downloader->BeginDownload();
    player.Step(1.0 / 60.0, 3);
    // The manifest was requested earlier, so the map is not empty and only this bundle is looked
    // up. count does not insert a key as the index operator would.
    EXPECT_EQ(hits.count("main/" + BundleOf(next, kHello)), 0u);
}

TEST_F(PatchTest, ALargeFileResumesFromWhatArrivedBefore) {
    const std::string file = BundleOf(next, kHello);
    const std::string good = engine::ReadFileBytes(dir / ("remote/DefaultPackage/" + file)).value();
    // A threshold of one byte makes the small test bundle count as a large file.
    assets::AssetSystem::SetDownloadResumeThreshold(1);
    // What a broken earlier attempt left behind; the server answers the rest as a range (206).
    dir.Write("sandbox/DefaultPackage/Temp/" + file + ".part", good.substr(0, 10));
    auto package = Init(RemoteParameters());
    auto downloader = Download(*package);
    ASSERT_TRUE(downloader->Succeeded()) << downloader->Error();
    // Ten bytes, offsets 0 to 9, are already there, so the request begins at offset 10. The
    // comparison below shows that the kept and the new part join without a gap or overlap.
    EXPECT_EQ(ranges["main/" + file], "bytes=10-");
    EXPECT_EQ(engine::ReadFileBytes(dir / ("sandbox/DefaultPackage/Bundles/" + file)).value_or(""), good);
}

} // namespace
