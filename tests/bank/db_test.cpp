// db: the users side file's rows reach the log; a missing file is logged and left missing.
#include "bank/db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "support/engine_test.h"

namespace {

using testing_support::EngineTest;
using testing_support::TempDir;

// The engine is not started in SetUp because the db component looks for its file when the scene
// comes up. Each test therefore prepares the directory, calls StartEngine on it, opens a
// LogCapture and only then calls StartWithDb; a capture opened later would miss the lines.
class DbTest : public EngineTest {
 protected:
  void StartWithDb() {
    std::string error;
    ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "test",
                                           R"({"objects": [{"name": "Db", "components": [{"type": "db"}]}]})", error))
        << error;
    // One step gives the component its first frame, after which the tests read the log.
    Step();
  }
  TempDir readOnly_;
};

TEST_F(DbTest, LogsEveryUserRow) {
  // SQLite creates a missing database file but not a missing directory.
  std::filesystem::create_directories(readOnly_.File("Plugins"));
  sqlite3* file = nullptr;
  ASSERT_EQ(sqlite3_open(readOnly_.File("Plugins/Users.s3db").c_str(), &file), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(
                file,
                "CREATE TABLE Usersinfo (id INTEGER, name TEXT, email TEXT, phone TEXT);"
                "INSERT INTO Usersinfo VALUES (1, 'Ann', 'ann@example.org', '555-0101'), (2, 'Bo', NULL, '555-0102');",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before the engine starts, so the test holds no handle on the file while the component
  // reads it.
  sqlite3_close(file);
  StartEngine(readOnly_.path());
  engine::LogCapture log;
  StartWithDb();
  EXPECT_TRUE(log.Contains("Usersinfo: 1, Ann, ann@example.org, 555-0101"));
  // The NULL email prints as empty text between its commas, and the row is still logged.
  EXPECT_TRUE(log.Contains("Usersinfo: 2, Bo, , 555-0102"));
}

TEST_F(DbTest, MissingFileIsLoggedAndNotCreated) {
  StartEngine(readOnly_.path());
  engine::LogCapture log;
  StartWithDb();
  EXPECT_TRUE(log.Contains("db: cannot open"));
  EXPECT_FALSE(engine::files::Exists(game::db::FilePath()));
}

}  // namespace
