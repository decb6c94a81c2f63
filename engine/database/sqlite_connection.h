// SqliteConnection: one database file's connection, created closed and opened on demand.
#pragma once
#include <memory>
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
  // Whether the file's name no longer leads to the file this connection has open (it was
  // replaced, moved or deleted since Open); false while closed.
  bool FileReplaced() const;

  // For a connection kept open and written often: a write-ahead log, commits that wait for no
  // disk sync (a crash of the system may lose the latest commits, never the file), and the log
  // folded back into the file on a worker thread once it has grown, so no statement waits for a
  // sync. Applied now when open and at every later Open.
  void UseWriteAheadLog();
  // False when the open file refused the log (LastError() may say why): it works in its old mode.
  bool WriteAheadLogActive() const { return walActive_; }

 private:
  class Checkpointer;
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);
  bool ApplyWriteAheadLog();

  std::string file_;
  sqlite3* db_ = nullptr;
  std::string openError_;
  unsigned long long openDevice_ = 0, openInode_ = 0;
  bool writeAheadLog_ = false;
  bool walActive_ = false;
  std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace engine
