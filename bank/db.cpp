// db: logs the rows of table Usersinfo (an integer, then name, e-mail and phone).
#include "bank/db.h"

#include "engine/database/sqlite_connection.h"
#include "engine/database/sqlite_statement.h"
#include "engine/core/component_registry.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace game {

// Opens the side database on start and writes each row of its user table to the log. A file that
// cannot be opened or a table that cannot be read is logged as an error and ends the work there.
REGISTER_COMPONENT(db);

std::string db::FilePath() { return engine::files::Join(engine::Paths::ReadOnlyDataPath(), "Plugins/Users.s3db"); }

void db::Start() {
  engine::SqliteConnection connection(FilePath());
  if (!connection.Open()) {
    engine::log::Error("db: cannot open {}: {}", connection.file(), connection.LastError());
    return;
  }
  engine::SqliteStatement rows(connection.handle(), "SELECT * FROM Usersinfo");
  // Columns 0 to 3 are read below, so a table with three is refused before any row is fetched.
  if (!rows.ok() || rows.ColumnCount() < 4) {
    engine::log::Error("db: cannot read Usersinfo: {}", rows.ok() ? "too few columns" : connection.LastError());
    return;
  }
  // Declared outside the loop because its last value tells a failed read from the normal end of
  // the rows.
  engine::SqliteStatement::Step step;
  while ((step = rows.Next()) == engine::SqliteStatement::Step::Row) {
    engine::log::Info("Usersinfo: {}, {}, {}, {}", rows.Integer(0).value_or(0), rows.Text(1).value_or(""),
                      rows.Text(2).value_or(""), rows.Text(3).value_or(""));
  }
  if (step == engine::SqliteStatement::Step::Failed)
    engine::log::Error("db: reading Usersinfo failed: {}", connection.LastError());
}

}  // namespace game
