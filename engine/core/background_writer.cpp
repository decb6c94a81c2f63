// The writer thread: takes every queued write at once, writes and flushes each to a temporary file,
// renames them over their files, then syncs each folder once.
#include "engine/core/background_writer.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct Job {
  std::string path;
  std::string bytes;
  std::string keepAsideSuffix;
  BackgroundWriter::Ticket first = 0;  // the oldest write merged into this one
};

class Writer {
 public:
  ~Writer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  BackgroundWriter::Ticket Write(std::string path, std::string bytes, std::string aside) {
    std::lock_guard lock(mutex_);
    const BackgroundWriter::Ticket ticket = ++lastTicket_;
    auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
    if (queued != queue_.end()) {
      queued->bytes = std::move(bytes);
      if (!aside.empty()) queued->keepAsideSuffix = std::move(aside);
    } else {
      queue_.push_back({std::move(path), std::move(bytes), std::move(aside), ticket});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
    return ticket;
  }

  std::optional<std::string> Pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (const Job& j : queue_)
      if (j.path == path) return j.bytes;
    for (const Job& j : writing_)
      if (j.path == path) return j.bytes;
    return std::nullopt;
  }

  BackgroundWriter::Ticket LastTicket() {
    std::lock_guard lock(mutex_);
    return lastTicket_;
  }

  bool Done(BackgroundWriter::Ticket ticket) {
    std::lock_guard lock(mutex_);
    return DoneLocked(ticket);
  }

  bool WaitAll(std::optional<std::chrono::milliseconds> bound) { return Wait(LastTicket(), bound); }

  bool Wait(BackgroundWriter::Ticket ticket, std::optional<std::chrono::milliseconds> bound) {
    std::unique_lock lock(mutex_);
    auto done = [&] { return DoneLocked(ticket); };
    if (!bound) {
      idle_.wait(lock, done);
      return true;
    }
    return idle_.wait_for(lock, *bound, done);
  }

  uint64_t FailureCount() {
    std::lock_guard lock(mutex_);
    return failures_;
  }

 private:
  bool DoneLocked(BackgroundWriter::Ticket ticket) const {
    auto covers = [ticket](const Job& j) { return j.first <= ticket; };
    return std::none_of(queue_.begin(), queue_.end(), covers) && std::none_of(writing_.begin(), writing_.end(), covers);
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, with everything written
      writing_.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
      queue_.clear();
      lock.unlock();
      const uint64_t failed = WriteBatch(writing_);
      lock.lock();
      failures_ += failed;
      writing_.clear();
      idle_.notify_all();
    }
  }

  // Numbered, so a second incident on the same file keeps the first copy too.
  static void KeepAside(const std::string& path, const std::string& suffix) {
    const std::string free = files::FreeAsideSuffix(path, suffix);
    if (files::CopyAside(path, free)) log::Warning("Kept a copy of {} as {}{}", path, path, free);
  }

  // Only this thread touches `writing_`'s contents while unlocked; other threads only read them
  // under the lock, which is not held here, so the jobs are not modified.
  static uint64_t WriteBatch(const std::vector<Job>& jobs) {
    uint64_t failed = 0;
    std::vector<std::optional<std::string>> temps;
    temps.reserve(jobs.size());
    for (const Job& j : jobs) temps.push_back(files::WriteTemporary(j.path, j.bytes));
    std::set<std::string> folders;
    for (size_t i = 0; i < jobs.size(); ++i) {
      if (!temps[i]) {
        ++failed;
        continue;
      }
      const Job& j = jobs[i];
      if (!j.keepAsideSuffix.empty() && files::Exists(j.path)) KeepAside(j.path, j.keepAsideSuffix);
      if (files::Replace(*temps[i], j.path)) {
        folders.insert(files::FolderOf(j.path));
      } else {
        ++failed;
      }
    }
    for (const std::string& folder : folders) files::SyncFolder(folder);
    return failed;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::vector<Job> writing_;
  BackgroundWriter::Ticket lastTicket_ = 0;
  uint64_t failures_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

Writer& W() {
  // Destroyed at exit, after draining what is queued.
  static Writer writer;
  return writer;
}

}  // namespace

BackgroundWriter::Ticket BackgroundWriter::Write(std::string path, std::string bytes, std::string keepAsideSuffix) {
  return W().Write(std::move(path), std::move(bytes), std::move(keepAsideSuffix));
}
std::optional<std::string> BackgroundWriter::Pending(const std::string& path) { return W().Pending(path); }
BackgroundWriter::Ticket BackgroundWriter::LastTicket() { return W().LastTicket(); }
bool BackgroundWriter::Done(Ticket ticket) { return W().Done(ticket); }
void BackgroundWriter::Wait(Ticket ticket) { W().Wait(ticket, std::nullopt); }
bool BackgroundWriter::WaitAll(std::optional<std::chrono::milliseconds> bound) { return W().WaitAll(bound); }
uint64_t BackgroundWriter::FailureCount() { return W().FailureCount(); }

}  // namespace engine
