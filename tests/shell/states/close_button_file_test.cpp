// The close-button picture in the persistent-data folder: written once from the engine resource,
// never overwritten, and never a reason to stop start-up.

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets/asset_objects.h"
#include "platform/engine/application.h"
#include "platform/engine/file_io.h"
#include "platform/engine/paths.h"
#include "platform/engine/resources.h"
#include "shell/states/init_state.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace {

using engine::LogKind;
using NibGame::InitState;

// Four RGBA pixels, 2 by 2, with alpha values 255, 128, 0 and 6. The third keeps its blue at alpha
// 0, so a writer that drops alpha or multiplies the colours by it would not give these bytes back.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 8, 7, 6};

// Points the process-wide resource and data paths into a temporary folder and puts a valid picture
// there, so each test starts with a readable resource and no written file.
class CloseButtonFileTest : public nibtest::PlayerTest {
protected:
    // The old paths are read in the initialiser list, before the body replaces them. UseResource
    // comes last because it writes into the folder just set as the resource path.
    CloseButtonFileTest()
        : oldResources_(engine::Paths::ResourcesPath()), oldData_(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetResourcesPath(dir / "res");
        engine::Paths::SetPersistentDataPath(dir / "data");
        UseResource(assets::Texture2D::ToBytes(2, 2, kPixels));
    }
    // Undoing the editor flag here also covers a test that ends early. Rescan follows the path
    // change so that the lookup matches the restored folder again.
    ~CloseButtonFileTest() override {
        engine::Application::SetIsEditor(false);
        engine::Paths::SetResourcesPath(oldResources_);
        engine::Paths::SetPersistentDataPath(oldData_);
        engine::Resources::Rescan();
    }

    void UseResource(const std::string& bytes) {
        dir.Write("res/btn_close.tex", bytes);
        // Without the rescan the engine would not notice that the file behind the resource has
        // changed.
        engine::Resources::Rescan();
    }

    nibtest::TempDir dir;

private:
    std::filesystem::path oldResources_;
    std::filesystem::path oldData_;
};

TEST_F(CloseButtonFileTest, WritesTheResourceAsPngOnceAndNeverOverwritesIt) {
    const std::filesystem::path path = dir / "data/btn_close.png";
    EXPECT_EQ(InitState::CloseButtonFilePath(), path);
    ASSERT_TRUE(InitState::EnsureCloseButtonFile());
    const auto written = engine::ReadFileBytes(path);
    ASSERT_TRUE(written.has_value());

    // libpng needs a zeroed struct with its version set. The format is chosen only after the
    // header has been read, and PNG_IMAGE_SIZE depends on both: 2 * 2 * 4 = 16 bytes here.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_memory(&image, written->data(), written->size()), 0);
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr), 0);
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(decoded, kPixels);

    // A changed resource does not replace the file, nor does a file of any other content.
    UseResource(assets::Texture2D::ToBytes(1, 1, {1, 2, 3, 4}));
    // The result is true although nothing is written: it means that the file is there.
    EXPECT_TRUE(InitState::EnsureCloseButtonFile());
    EXPECT_EQ(engine::ReadFileBytes(path), written);
    dir.Write("data/btn_close.png", "not a picture");
    EXPECT_TRUE(InitState::EnsureCloseButtonFile());
    EXPECT_EQ(engine::ReadFileBytes(path), std::string("not a picture"));
}

TEST_F(CloseButtonFileTest, AMissingOrDamagedResourceOrAFailedWriteIsOnlyAWarning) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* warning;
    };
    // The damaged resource is built with an explicit length of 13, because its zero bytes would
    // otherwise end the literal early.
    const std::vector<Case> cases = {
        {"missing resource",
         [this] {
             std::filesystem::remove(dir / "res/btn_close.tex");
             engine::Resources::Rescan();
         },
         "no engine resource btn_close"},
        {"damaged resource",
         [this] { UseResource(std::string("\x02\x00\x00\x00\x02\x00\x00\x00short", 13)); },
         "has a size that does not match"},
        {"unwritable folder",
         [this] {
             // A plain file used as a parent folder makes the path impossible to create, whatever
             // rights the test runs with.
             dir.Write("blocker", "a file where a folder should be");
             engine::Paths::SetPersistentDataPath(dir / "blocker/data");
         },
         "could not write"},
    };
    for (const Case& c : cases) {
        c.arrange();
        // Cleared after arranging, so the warning must come from this case's own call.
        log.Clear();
        EXPECT_FALSE(InitState::EnsureCloseButtonFile()) << c.name;
        EXPECT_TRUE(log.Contains(LogKind::Warning, c.warning)) << c.name;
        EXPECT_FALSE(log.Contains(LogKind::Error, "")) << c.name;
        // The path is asked for again in each round because the last case moves the data folder.
        EXPECT_FALSE(std::filesystem::exists(InitState::CloseButtonFilePath())) << c.name;
    }
}

TEST_F(CloseButtonFileTest, TheEditorWritesNothing) {
    engine::Application::SetIsEditor(true);
    // The resource is valid and the folder is the usual one, so only the editor flag can cause
    // this false.
    EXPECT_FALSE(InitState::EnsureCloseButtonFile());
    EXPECT_FALSE(std::filesystem::exists(InitState::CloseButtonFilePath()));
}

} // namespace
