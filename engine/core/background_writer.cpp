// The writer thread: takes every queued write at once; runs of single writes are written and flushed
// each to a temporary file, renamed over their files, then each folder is synced once; a set is
// committed on its own, in its place in the queue.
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
  // A set: `path` is its folder and `bytes` unused.
  bool isSet = false;
  std::vector<files::SetFile> set;
  std::string backupFolder;

  // The bytes this job writes to `file`, when it writes it.
  const std::string* BytesFor(const std::string& file) const {
    if (!isSet) return file == path ? &bytes : nullptr;
    for (auto it = set.rbegin(); it != set.rend(); ++it)
      if (files::Join(path, it->name) == file) return &it->bytes;
    return nullptr;
  }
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
    // Coalesced only with a single write of the file queued after every set that writes it too.
    auto last = std::find_if(queue_.rbegin(), queue_.rend(), [&](const Job& j) { return j.BytesFor(path); });
    if (last != queue_.rend() && !last->isSet) {
      last->bytes = std::move(bytes);
      if (!aside.empty()) last->keepAsideSuffix = std::move(aside);
    } else {
      queue_.push_back({std::move(path), std::move(bytes), std::move(aside), ticket, false, {}, {}});
    }
    Wake();
    return ticket;
  }

  BackgroundWriter::Ticket WriteSet(std::string folder, std::vector<files::SetFile> set, std::string backup) {
    std::lock_guard lock(mutex_);
    const BackgroundWriter::Ticket ticket = ++lastTicket_;
    Job job{std::move(folder), {}, {}, ticket, true, std::move(set), std::move(backup)};
    queue_.push_back(std::move(job));
    Wake();
    return ticket;
  }

  bool SetFailed(BackgroundWriter::Ticket ticket) {
    std::lock_guard lock(mutex_);
    return failedSets_.count(ticket) > 0;
  }

  bool LastSaveFailed() {
    std::lock_guard lock(mutex_);
    return failedSinceGoodSet_;
  }

  std::optional<std::string> Pending(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
      if (const std::string* bytes = it->BytesFor(path)) return *bytes;
    for (auto it = writing_.rbegin(); it != writing_.rend(); ++it)
      if (const std::string* bytes = it->BytesFor(path)) return *bytes;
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
      std::vector<std::pair<BackgroundWriter::Ticket, bool>> sets;
      uint64_t failedAfterLastSet = 0;
      const uint64_t failed = WriteInOrder(writing_, sets, failedAfterLastSet);
      lock.lock();
      failures_ += failed;
      for (const auto& [ticket, ok] : sets) {
        if (!ok) failedSets_.insert(ticket);
        failedSinceGoodSet_ = !ok;
      }
      if (failedAfterLastSet) failedSinceGoodSet_ = true;
      writing_.clear();
      idle_.notify_all();
    }
  }

  void Wake() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_all();
  }

  // Runs of single writes as batches, each set on its own, in queue order; the sets' outcomes
  // are added to `sets`.
  static uint64_t WriteInOrder(const std::vector<Job>& jobs, std::vector<std::pair<BackgroundWriter::Ticket, bool>>& sets,
                               uint64_t& failedAfterLastSet) {
    uint64_t failed = 0;
    std::vector<const Job*> singles;
    auto flushSingles = [&] {
      const uint64_t batch = WriteBatch(singles);
      failed += batch;
      failedAfterLastSet += batch;
      singles.clear();
    };
    for (const Job& j : jobs) {
      if (!j.isSet) {
        singles.push_back(&j);
        continue;
      }
      flushSingles();
      const bool ok = files::CommitSet(j.path, j.set, j.backupFolder);
      if (!ok) ++failed;
      failedAfterLastSet = 0;
      sets.emplace_back(j.first, ok);
    }
    flushSingles();
    return failed;
  }

  // Numbered, so a second incident on the same file keeps the first copy too.
  static void KeepAside(const std::string& path, const std::string& suffix) {
    const std::string free = files::FreeAsideSuffix(path, suffix);
    if (files::CopyAside(path, free)) log::Warning("Kept a copy of {} as {}{}", path, path, free);
  }

  // Only this thread touches `writing_`'s contents while unlocked; other threads only read them
  // under the lock, which is not held here, so the jobs are not modified.
  static uint64_t WriteBatch(const std::vector<const Job*>& jobs) {
    uint64_t failed = 0;
    std::vector<std::optional<std::string>> temps;
    temps.reserve(jobs.size());
    for (const Job* j : jobs) temps.push_back(files::WriteTemporary(j->path, j->bytes));
    std::set<std::string> folders;
    for (size_t i = 0; i < jobs.size(); ++i) {
      if (!temps[i]) {
        ++failed;
        continue;
      }
      const Job& j = *jobs[i];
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
  std::set<BackgroundWriter::Ticket> failedSets_;
  bool failedSinceGoodSet_ = false;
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
BackgroundWriter::Ticket BackgroundWriter::WriteSet(std::string folder, std::vector<files::SetFile> files,
                                                    std::string backupFolder) {
  return W().WriteSet(std::move(folder), std::move(files), std::move(backupFolder));
}
bool BackgroundWriter::SetFailed(Ticket ticket) { return W().SetFailed(ticket); }
bool BackgroundWriter::LastSaveFailed() { return W().LastSaveFailed(); }
std::optional<std::string> BackgroundWriter::Pending(const std::string& path) { return W().Pending(path); }
BackgroundWriter::Ticket BackgroundWriter::LastTicket() { return W().LastTicket(); }
bool BackgroundWriter::Done(Ticket ticket) { return W().Done(ticket); }
bool BackgroundWriter::Wait(Ticket ticket, std::optional<std::chrono::milliseconds> bound) { return W().Wait(ticket, bound); }
bool BackgroundWriter::WaitAll(std::optional<std::chrono::milliseconds> bound) { return W().WaitAll(bound); }
uint64_t BackgroundWriter::FailureCount() { return W().FailureCount(); }

}  // namespace engine
