// Data folders: set by the app at start-up, or by tests.
#include "engine/core/paths.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {
std::string& Persistent() {
  static std::string path;
  return path;
}
uint64_t& PersistentSettings() {
  static uint64_t count = 0;
  return count;
}
std::string& ReadOnly() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& Paths::PersistentDataPath() {
  if (Persistent().empty()) {
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec) / "larkfield-data";
    Persistent() = dir.string();
    // Nobody named a folder (no --data-dir, and the platform gave no per-user one): progress made
    // here may not survive, so the player is told rather than left to find out.
    log::Warning("No per-user data folder: saving in {} for now, which the system may empty; start with "
                 "--data-dir DIR to keep progress",
                 Persistent());
  }
  return Persistent();
}

void Paths::SetPersistentDataPath(std::string path) {
  // The folder is named without a trailing separator: the legacy save files sit beside it under
  // names that begin with its last component.
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) log::Error("Cannot create the data folder {}: {}", path, ec.message());
  Persistent() = std::move(path);
  ++PersistentSettings();
}

uint64_t Paths::PersistentDataPathSettings() { return PersistentSettings(); }

const std::string& Paths::ReadOnlyDataPath() {
  if (ReadOnly().empty()) ReadOnly() = DefaultReadOnlyDataPath();
  return ReadOnly();
}

void Paths::SetReadOnlyDataPath(std::string path) { ReadOnly() = std::move(path); }

std::string Paths::DefaultReadOnlyDataPath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  return (exe.parent_path() / "assets").string();
}

}  // namespace engine
