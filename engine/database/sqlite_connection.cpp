// SqliteConnection over the SQLite C API.
#include "engine/database/sqlite_connection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <string_view>
#include <thread>

namespace engine {

namespace {

// SQLite's own default for folding the log back, in pages of the log.
constexpr int kCheckpointPages = 1000;

sqlite3* OpenForCheckpoints(const std::string& file) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  // A connection learns that the file keeps a log only once it has read from it.
  sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  return db;
}

}  // namespace

// Folds the write-ahead log back into the file on its own connection and thread. A passive
// checkpoint never blocks the writer; whatever it leaves is folded by the next one or at close.
class SqliteConnection::Checkpointer {
 public:
  explicit Checkpointer(std::string file) : file_(std::move(file)) {}
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  void Request() {
    {
      std::lock_guard lock(mutex_);
      requested_ = true;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return requested_ || stop_; });
      if (stop_) break;
      requested_ = false;
      lock.unlock();
      if (!db) db = OpenForCheckpoints(file_);
      if (db) sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
    lock.unlock();
    sqlite3_close(db);
  }

  std::string file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  std::thread thread_;
};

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
  struct stat opened {};
  if (stat(file_.c_str(), &opened) == 0) {
    openDevice_ = static_cast<unsigned long long>(opened.st_dev);
    openInode_ = static_cast<unsigned long long>(opened.st_ino);
  }
  if (writeAheadLog_) walActive_ = ApplyWriteAheadLog();
  return true;
}

void SqliteConnection::Close() {
  // The worker's connection goes first, so this one is the last and folds the whole log back.
  checkpointer_.reset();
  // Statements are finalized by their owners before this, so the close always succeeds.
  sqlite3_close(db_);
  db_ = nullptr;
  walActive_ = false;
}

void SqliteConnection::UseWriteAheadLog() {
  if (!writeAheadLog_ && db_) walActive_ = ApplyWriteAheadLog();
  writeAheadLog_ = true;
}

bool SqliteConnection::ApplyWriteAheadLog() {
  sqlite3_stmt* mode = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
      sqlite3_step(mode) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    wal = text && std::string_view(text) == "wal";
  }
  sqlite3_finalize(mode);
  if (!wal) return false;
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  // The worker's checkpoint and a write may meet; the write waits for it briefly rather than fail.
  sqlite3_busy_timeout(db_, 200);
  // Replaces SQLite's own checkpoint after a commit, which would sync on this thread.
  sqlite3_wal_hook(db_, &SqliteConnection::OnWalCommit, this);
  return true;
}

int SqliteConnection::OnWalCommit(void* self, sqlite3*, const char*, int pages) {
  auto* connection = static_cast<SqliteConnection*>(self);
  if (pages < kCheckpointPages) return SQLITE_OK;
  if (!connection->checkpointer_) connection->checkpointer_ = std::make_unique<Checkpointer>(connection->file_);
  connection->checkpointer_->Request();
  return SQLITE_OK;
}

std::string SqliteConnection::LastError() const { return db_ ? sqlite3_errmsg(db_) : openError_; }

bool SqliteConnection::LastErrorIsDamage() const {
  if (!db_) return false;
  const int code = sqlite3_errcode(db_) & 0xff;
  return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

int SqliteConnection::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool SqliteConnection::FileReplaced() const {
  if (!db_) return false;
  struct stat now {};
  if (stat(file_.c_str(), &now) != 0) return true;
  return static_cast<unsigned long long>(now.st_dev) != openDevice_ ||
         static_cast<unsigned long long>(now.st_ino) != openInode_;
}

}  // namespace engine
