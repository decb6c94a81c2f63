// BackgroundWriter: a thread that replaces files atomically off the main thread, in the order they
// were queued per file, with writes of one file that are still queued coalesced (latest bytes win).
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/file_set.h"

namespace engine {

class BackgroundWriter {
 public:
  using Ticket = uint64_t;

  // Queues `bytes` to replace the file at `path`. When `keepAsideSuffix` is given, a copy of the
  // file that is there is kept under it (numbered -2, -3... when that name is taken) before the
  // new one replaces it. Failures are logged.
  static Ticket Write(std::string path, std::string bytes, std::string keepAsideSuffix = {});
  // Queues files of one folder that replace theirs as one set (engine/core/file_set.h), after
  // every write queued before it; the files replaced become the backup in `backupFolder`.
  static Ticket WriteSet(std::string folder, std::vector<files::SetFile> files, std::string backupFolder);
  // Whether the set of `ticket` could not be committed; false while it is still queued.
  static bool SetFailed(Ticket ticket);
  // Whether a write failed after the newest set that was committed (that set itself failing, or
  // a later single write): the latest progress is then not all on disk.
  static bool LastSaveFailed();
  // What the file will hold once the queued writes are done; nothing when none is queued or
  // being written. Readers see their own writes through it.
  static std::optional<std::string> Pending(const std::string& path);
  // The newest ticket handed out; 0 before any.
  static Ticket LastTicket();
  // Whether the write of `ticket`, and everything queued before it, is on disk (or failed).
  static bool Done(Ticket ticket);
  // Blocks until Done(ticket); false when `bound` passed first.
  static bool Wait(Ticket ticket, std::optional<std::chrono::milliseconds> bound = std::nullopt);
  // Blocks until everything queued so far is done; false when `bound` passed first.
  static bool WaitAll(std::optional<std::chrono::milliseconds> bound = std::nullopt);
  // Writes that failed since the start.
  static uint64_t FailureCount();
};

}  // namespace engine
