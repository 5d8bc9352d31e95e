#pragma once
// The fixture of the SQLite service tests: a fresh player, a temporary persistent data folder and
// an idle worker pool before and after each test.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/paths.h"
#include "platform/engine/process_state.h"
#include "shell/sqlite/sqlite_service.h"
#include "shell/sqlite/sqlite_workers.h"
#include "tests/support/engine/stepped_player.h"
#include "tests/support/engine/temp_dir.h"

namespace nibtest {

class SqliteTest : public PlayerTest {
protected:
    SqliteTest() : savedData_(engine::Paths::PersistentDataPath()) {
        engine::Paths::SetPersistentDataPath(dir.Path());
    }
    ~SqliteTest() override {
        engine::ResetProcessState();
        engine::Paths::SetPersistentDataPath(savedData_);
    }

    // An open service for name inside the data folder.
    std::unique_ptr<NibGame::SqliteService> OpenDb(const std::string& name = "test.db") {
        auto db = std::make_unique<NibGame::SqliteService>(name);
        db->Open();
        return db;
    }

    TempDir dir;

private:
    std::filesystem::path savedData_;
};

} // namespace nibtest
