// Whole-file reads and atomic writes.
#include "engine/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/log.h"

namespace engine::files {

namespace {
// Reads whole files and replaces them by way of a temporary file. WriteAtomic chains the stages:
// WriteTemporary writes and syncs the bytes, Replace renames the result over the target, and
// SyncFolder flushes the folder. These stages first ask Injected, which uses one process-wide hook
// and operation counter, so a test can fail or kill a write at a chosen point. Write failures end
// in Fail, which logs them.
struct FaultHook {
  std::mutex mutex;
  std::function<bool(std::string_view)> fault;
};
FaultHook& Hook() {
  static FaultHook hook;
  return hook;
}
// Crash tests name the file operation at which the process is killed, counting from 1.
long KillAtOperation() {
  const char* text = std::getenv("LARKFIELD_KILL_AT_FILE_OP");
  // Unset, or text that is not a number, gives 0, which Injected treats as off.
  return text ? std::atol(text) : 0;
}
bool Injected(std::string_view stage) {
  static const long killAt = KillAtOperation();
  static std::atomic<long> operations{0};
  // A small non-empty WriteAtomic runs open, write, flush, rename, sync folder; a value of 4
  // therefore stops a fresh process before its first rename, with the old file in place and the
  // temporary one left behind.
  if (killAt > 0 && ++operations == killAt) ::kill(::getpid(), SIGKILL);
  // Held while the hook runs, and not recursive: a hook must not start a write or call
  // SetWriteFaultForTesting.
  std::lock_guard lock(Hook().mutex);
  return Hook().fault && Hook().fault(stage);
}
// An err of 0 marks an injected fault; real failures pass their errno. The constant false lets
// callers return the call directly.
bool Fail(const std::string& path, const char* stage, int err) {
  log::Error("Could not write {} ({}): {}", path, stage, err ? std::strerror(err) : "injected fault");
  return false;
}
}  // namespace

bool BeforeOperation(std::string_view stage) { return Injected(stage); }

void SetWriteFaultForTesting(std::function<bool(std::string_view)> fault) {
  std::lock_guard lock(Hook().mutex);
  Hook().fault = std::move(fault);
}

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // For an empty file the insertion sets failbit on out, not badbit on in, so the result is an
  // empty string rather than nothing.
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& error) {
  // Opened without blocking, so a pipe with no writer is refused instead of waiting for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::optional<std::string> text;
  // Asks the open descriptor, not the path, so the file examined is the one read even if the path
  // is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    error = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = "is a folder";
  } else if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file";
  } else {
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        break;
      }
      // Only end of file fills text, so a read error or an oversized file never yields partial
      // bytes.
      if (n == 0) {
        text = std::move(bytes);
        break;
      }
      // A file that grows while it is read is held to the same limit.
      if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        break;
      }
      bytes.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (a.back() == '/') return a + b;
  return a + "/" + b;
}

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  // A bare name such as "save.dat" has no parent part; "." gives callers a folder they can open.
  return folder.empty() ? "." : folder;
}

std::optional<std::string> WriteTemporary(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  std::filesystem::create_directories(FolderOf(path), ec);
  // mkostemp makes the name unique and opens it exclusively, so two processes (or a second copy
  // of the game) writing the same save never write into one temporary file.
  std::string temp = path + ".tmp-XXXXXX";
  // Taking err by value keeps the reported errno from being overwritten by close or unlink. An fd
  // of -1 means there is nothing left to close or remove.
  auto fail = [&](const char* stage, int err, int fd) -> std::optional<std::string> {
    if (fd >= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
    }
    Fail(path, stage, err);
    return std::nullopt;
  };
  if (Injected("open")) return fail("open", 0, -1);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return fail("open", errno, -1);
  ::fchmod(fd, 0644);
  size_t done = 0;
  // write may accept fewer bytes than asked: if 4 of 10 are taken, the next pass sends 6 from
  // offset 4. Empty input skips the loop and leaves an empty file.
  while (done < bytes.size()) {
    if (Injected("write")) return fail("write", 0, fd);
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write", errno, fd);
    }
    done += static_cast<size_t>(n);
  }
  if (Injected("flush")) return fail("flush", 0, fd);
  // Must precede the rename, or a power cut could leave the new name on data that never reached
  // the disk.
  if (::fsync(fd) != 0) return fail("flush", errno, fd);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return fail("close", err, -1);
  }
  return temp;
}

bool Replace(const std::string& temporary, const std::string& path) {
  // Folds three outcomes into one value: 0 for an injected fault, -1 for success, otherwise the
  // errno, captured before unlink can change it.
  const int err = Injected("rename") ? 0 : ::rename(temporary.c_str(), path.c_str()) == 0 ? -1 : errno;
  if (err < 0) return true;
  ::unlink(temporary.c_str());
  return Fail(path, "rename", err);
}

bool SyncFolder(const std::string& folder) {
  if (Injected("sync folder")) return Fail(folder, "sync folder", 0);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail(folder, "sync folder", errno);
  const bool ok = ::fsync(fd) == 0;
  // Saved before close, which may change errno.
  const int err = errno;
  ::close(fd);
  return ok || Fail(folder, "sync folder", err);
}

bool WriteAtomic(const std::string& path, std::string_view bytes) {
  auto temp = WriteTemporary(path, bytes);
  if (!temp || !Replace(*temp, path)) return false;
  // The new file is whole either way; a folder that cannot be synced is only logged.
  SyncFolder(FolderOf(path));
  return true;
}

std::string FreeAsideSuffix(const std::string& path, const std::string& suffix) {
  std::string free = suffix;
  // With ".bak" and ".bak-2" taken, n reaches 3 and ".bak-3" is returned.
  for (int n = 2; Exists(path + free); ++n) free = suffix + "-" + std::to_string(n);
  return free;
}

bool MoveAside(const std::string& path, const std::string& suffix) {
  std::error_code ec;
  std::filesystem::rename(path, path + suffix, ec);
  if (ec) {
    log::Error("Could not move {} aside: {}", path, ec.message());
    return false;
  }
  return true;
}

bool CopyAside(const std::string& path, const std::string& suffix) {
  std::error_code ec;
  // Without overwrite_existing, a file already under that name would make the copy fail.
  std::filesystem::copy_file(path, path + suffix, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    log::Error("Could not keep a copy of {}: {}", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine::files
