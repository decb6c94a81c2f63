// Whole-file reads and atomic writes.
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::files {

namespace {
std::function<bool(std::string_view)>& Fault() {
  static std::function<bool(std::string_view)> fault;
  return fault;
}
bool Injected(std::string_view stage) { return Fault() && Fault()(stage); }
}  // namespace

void SetWriteFaultForTesting(std::function<bool(std::string_view)> fault) { Fault() = std::move(fault); }

std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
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

bool WriteAtomic(const std::string& path, std::string_view bytes) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  const std::string temp = path + ".tmp";
  auto fail = [&](const char* stage, int err) {
    log::Error("Could not write {} ({}): {}", path, stage, err ? std::strerror(err) : "injected fault");
    ::unlink(temp.c_str());
    return false;
  };
  if (Injected("open")) return fail("open", 0);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("open", errno);
  size_t done = 0;
  while (done < bytes.size()) {
    if (Injected("write")) {
      ::close(fd);
      return fail("write", 0);
    }
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail("write", err);
    }
    done += static_cast<size_t>(n);
  }
  if (Injected("flush") || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    return fail("flush", Injected("flush") ? 0 : err);
  }
  if (::close(fd) != 0) return fail("close", errno);
  if (Injected("rename")) return fail("rename", 0);
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
  return true;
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

}  // namespace engine::files
