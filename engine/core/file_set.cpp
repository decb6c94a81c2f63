// Committing and finishing file sets.
#include "engine/core/file_set.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine::files {

namespace {

struct Entry {
  std::string temporary;  // names inside the set's folder
  std::string name;
};

std::string MarkerPath(const std::string& folder) { return Join(folder, kSetMarkerName); }

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// One "temporary<TAB>name" line per file, then "end", so a marker is only taken when whole.
std::string MarkerText(const std::vector<Entry>& entries) {
  std::string text;
  for (const Entry& e : entries) text += e.temporary + "\t" + e.name + "\n";
  return text + "end\n";
}

std::optional<std::vector<Entry>> ParseMarker(const std::string& text) {
  std::vector<Entry> entries;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "end") return entries;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) return std::nullopt;
    Entry e{line.substr(0, tab), line.substr(tab + 1)};
    // Plain names only: a marker can never move files out of its folder.
    for (const std::string* n : {&e.temporary, &e.name})
      if (n->empty() || n->find('/') != std::string::npos || *n == "." || *n == "..") return std::nullopt;
    entries.push_back(std::move(e));
  }
  return std::nullopt;
}

bool Step(const std::string& path, const char* stage, int result) {
  if (result == 0) return true;
  log::Error("Could not {} {}: {}", stage, path, std::strerror(errno));
  return false;
}

bool Rename(const std::string& from, const std::string& to) {
  if (BeforeOperation("rename")) {
    log::Error("Could not rename {} (injected fault)", from);
    return false;
  }
  return Step(from, "rename", ::rename(from.c_str(), to.c_str()));
}

// The file being replaced becomes the backup's copy: a hard link costs no copy and stays whole
// when the new file is renamed over the old name. Where links are refused, a synced copy.
bool BackUp(const std::string& path, const std::string& backupFolder) {
  const std::string backup = Join(backupFolder, NameOf(path));
  if (!Exists(path)) {
    // Nothing to keep; an older copy of this name belongs to no set any more.
    if (BeforeOperation("remove")) return false;
    std::error_code ec;
    std::filesystem::remove(backup, ec);
    return true;
  }
  std::string linked = backup + ".tmp-XXXXXX";
  if (BeforeOperation("link")) return false;
  const int fd = ::mkstemp(linked.data());
  if (fd < 0) return Step(linked, "create", -1);
  ::close(fd);
  ::unlink(linked.c_str());
  if (::link(path.c_str(), linked.c_str()) != 0) {
    auto bytes = ReadAll(path);
    auto copy = bytes ? WriteTemporary(backup, *bytes) : std::nullopt;
    if (!copy) return false;
    linked = *copy;
  }
  if (Rename(linked, backup)) return true;
  ::unlink(linked.c_str());
  return false;
}

// The steps after the marker: the same whether the set is being written or finished at start.
// A file whose temporary name is gone was renamed already, and its backup was made before that.
bool Apply(const std::string& folder, const std::vector<Entry>& entries, const std::vector<std::string>& asides,
           const std::string& backupFolder) {
  std::error_code ec;
  std::filesystem::create_directories(backupFolder, ec);
  bool ok = true;
  for (const Entry& e : entries)
    if (Exists(Join(folder, e.temporary))) ok = BackUp(Join(folder, e.name), backupFolder) && ok;
  if (!ok) return false;  // the marker stays, so the next start finishes the set
  SyncFolder(backupFolder);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string temporary = Join(folder, entries[i].temporary);
    const std::string path = Join(folder, entries[i].name);
    if (!Exists(temporary)) continue;
    if (i < asides.size() && !asides[i].empty() && Exists(path)) {
      const std::string free = FreeAsideSuffix(path, asides[i]);
      if (CopyAside(path, free)) log::Warning("Kept a copy of {} as {}{}", path, path, free);
    }
    ok = Rename(temporary, path) && ok;
  }
  if (!ok || !SyncFolder(folder)) return false;
  if (BeforeOperation("remove")) return false;
  return Step(MarkerPath(folder), "remove", ::unlink(MarkerPath(folder).c_str()));
}

bool IsTemporaryName(const std::string& name) {
  const size_t at = name.rfind(".tmp-");
  return at != std::string::npos && name.size() == at + 5 + 6;
}

void RemoveTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file(ec) || !IsTemporaryName(name)) continue;
    std::filesystem::remove(entry.path(), ec);
    log::Warning("Removed {}, left by a write that was cut short", entry.path().string());
  }
}

}  // namespace

bool CommitSet(const std::string& folder, const std::vector<SetFile>& files, const std::string& backupFolder) {
  // A set that could not be finished earlier this session goes first, or its files would be lost.
  if (Exists(MarkerPath(folder))) FinishInterruptedSet(folder, backupFolder);
  std::vector<Entry> entries;
  std::vector<std::string> asides;
  auto discard = [&] {
    for (const Entry& e : entries) ::unlink(Join(folder, e.temporary).c_str());
    return false;
  };
  for (const SetFile& f : files) {
    auto temporary = WriteTemporary(Join(folder, f.name), f.bytes);
    if (!temporary) return discard();
    entries.push_back({NameOf(*temporary), f.name});
    asides.push_back(f.keepAsideSuffix);
  }
  if (!WriteAtomic(MarkerPath(folder), MarkerText(entries))) return discard();
  return Apply(folder, entries, asides, backupFolder);
}

void FinishInterruptedSet(const std::string& folder, const std::string& backupFolder) {
  const std::string marker = MarkerPath(folder);
  if (Exists(marker)) {
    auto text = ReadAll(marker);
    auto entries = text ? ParseMarker(*text) : std::nullopt;
    if (!entries) {
      log::Error("{} cannot be read; the set it names is discarded", marker);
      ::unlink(marker.c_str());
    } else {
      log::Warning("Finishing the save that was cut short in {}", folder);
      if (!Apply(folder, *entries, {}, backupFolder)) log::Error("Could not finish the save in {}", folder);
    }
  }
  // Temporary files a marker still names are the set's only copy of its new files.
  if (Exists(marker)) return;
  RemoveTemporaryFiles(folder);
  RemoveTemporaryFiles(backupFolder);
}

}  // namespace engine::files
