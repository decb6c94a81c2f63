// SqliteConnection: one database file's connection, created closed and opened on demand.
#pragma once
#include <string>

struct sqlite3;

namespace engine {

class SqliteConnection {
 public:
  // Never creates the file: a missing database must stay missing so that it is copied again.
  explicit SqliteConnection(std::string file);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // True when open; otherwise the connection stays closed and LastError() says why.
  bool Open();
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  const std::string& file() const { return file_; }
  // The message of the latest failure on this connection (opening included).
  std::string LastError() const;
  // Whether the latest failure says the file is no database or a corrupt one.
  bool LastErrorIsDamage() const;
  // Rows changed by the latest statement.
  int Changes() const;

 private:
  std::string file_;
  sqlite3* db_ = nullptr;
  std::string openError_;
};

}  // namespace engine
