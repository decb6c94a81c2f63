// SqliteConnection over the SQLite C API.
#include "engine/database/sqlite_connection.h"

#include <sqlite3.h>

namespace engine {

SqliteConnection::SqliteConnection(std::string file) : file_(std::move(file)) {}

SqliteConnection::~SqliteConnection() { Close(); }

bool SqliteConnection::Open() {
  if (db_) return true;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    openError_ = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return false;
  }
  openError_.clear();
  db_ = db;
  return true;
}

void SqliteConnection::Close() {
  // Statements are finalized by their owners before this, so the close always succeeds.
  sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqliteConnection::LastError() const { return db_ ? sqlite3_errmsg(db_) : openError_; }

bool SqliteConnection::LastErrorIsDamage() const {
  if (!db_) return false;
  const int code = sqlite3_errcode(db_) & 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

int SqliteConnection::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

}  // namespace engine
