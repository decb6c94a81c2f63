// The save store's paths, writes and deletes.
#include "core/serialization_manager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/background_writer.h"
#include "engine/core/file_set.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/serialization/list_layout.h"
#include "engine/serialization/nrbf_reader.h"

namespace game {

namespace {
// Current files that failed to read, or read only in part, this session, with the suffix of the
// copy the next save keeps aside first, so a player's progress is never silently overwritten.
std::map<std::string, std::string>& Damaged() {
  static std::map<std::string, std::string> paths;
  return paths;
}

// The save being gathered between BeginSet and CommitSet, one file per key.
struct OpenSet {
  bool open = false;
  std::vector<engine::files::SetFile> files;
};
OpenSet& Gathering() {
  static OpenSet set;
  return set;
}

bool& RestoredNotice() {
  static bool restored = false;
  return restored;
}

// Why a saved file cannot be read as it was written, or empty when it can: it is missing, is no
// stream, or holds a list whose layout is broken (which would read as an empty list).
std::string WhyUnreadable(const std::string& path) {
  // Reads the disk directly, past the background writer's queue; OpenSaveFolder runs this check
  // before the folder's first read or write.
  auto bytes = engine::files::ReadAll(path);
  if (!bytes) return "it is missing";
  std::string error;
  auto graph = engine::serialization::NrbfReader::Parse(*bytes, &error);
  if (!graph) return error.empty() ? "it is no saved record" : error;
  if (auto damage = engine::serialization::FirstDamagedList(*graph)) return *damage;
  return {};
}

std::vector<std::string> RecordNames(const std::string& folder) {
  std::vector<std::string> names;
  // With the error code overload a missing folder gives an empty list instead of an exception, so
  // a player without a LastGood folder simply has no names to check.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".meta") names.push_back(entry.path().filename().string());
  return names;
}
}  // namespace

std::string SerializationManager::projectName = "/Larkfield";

std::string SerializationManager::SaveFolder() { return engine::Paths::PersistentDataPath() + projectName; }

std::string SerializationManager::CurrentFilePath(const std::string& _fileName) {
  return SaveFolder() + "/" + _fileName + ".meta";
}

std::string SerializationManager::LastGoodFolder() { return SaveFolder() + "/LastGood"; }

std::string SerializationManager::LegacyFilePath(const std::string& _fileName) {
  // No separator goes between the data path and the key: a data path of /data/app and the key
  // Player give /data/appPlayer.meta, beside the app folder and not inside it.
  return engine::Paths::PersistentDataPath() + _fileName + ".meta";
}

void SerializationManager::ReportUnreadable(const std::string& path, bool current, const std::string& reason) {
  engine::log::Error("Failed to load Data");
  engine::log::Error("Could not read {}: {}", path, reason);
  // Assignment replaces an earlier ".mismatched" mark, so the stronger finding names the copy.
  // Only current files are marked, because WriteFile never replaces a legacy one.
  if (current) Damaged()[path] = ".damaged";
}

void SerializationManager::ReportMismatched(const std::string& path, bool current,
                                            const std::vector<std::string>& mismatches) {
  std::string what;
  for (const std::string& m : mismatches) what += (what.empty() ? "" : "; ") + m;
  engine::log::Warning("{} does not match its record ({}); read by name{}", path, what,
                       current ? ", and a copy is kept aside before the next save" : "");
  // Unlike assignment, emplace leaves an existing mark alone, so a file already marked ".damaged"
  // keeps that suffix. When one read finds both faults, Decode reports the mismatch first and the
  // damage then overwrites it.
  if (current) Damaged().emplace(path, ".mismatched");
}

void SerializationManager::ReportDamaged(const std::string& path, bool current, const std::vector<std::string>& damage) {
  std::string what;
  for (const std::string& d : damage) what += (what.empty() ? "" : "; ") + d;
  engine::log::Error("{} is damaged ({}); the rest of it is read{}", path, what,
                     current ? ", and a copy is kept aside before the next save" : "");
  if (current) Damaged()[path] = ".damaged";
}

void SerializationManager::KeepCopyBeforeNextSave(const std::string& _fileName) {
  // The key must be the exact CurrentFilePath string, since WriteFile looks the mark up by it.
  Damaged().emplace(CurrentFilePath(_fileName), ".damaged");
}

std::optional<std::optional<std::string>> SerializationManager::ReadBytes(const std::string& path) {
  // Queued bytes come first because the file on disk may still hold the previous save. The outer
  // optional says whether there is a record at all, the inner one whether its bytes could be read.
  if (auto queued = engine::BackgroundWriter::Pending(path)) return queued;
  if (!engine::files::Exists(path)) return std::nullopt;
  return engine::files::ReadAll(path);
}

bool SerializationManager::WriteFile(const std::string& _fileName, std::string bytes) {
  // Any restore has to finish before new bytes head for the folder; run later, it could put the
  // last good copy over them.
  OpenSaveFolder();
  std::string path = CurrentFilePath(_fileName);
  std::string keepAside;
  // The mark is used up here, so only the first write after a bad read carries the suffix and
  // later saves replace the file without another copy.
  if (auto it = Damaged().find(path); it != Damaged().end()) {
    keepAside = it->second;
    Damaged().erase(it);
  }
  if (!Gathering().open) {
    engine::BackgroundWriter::Write(std::move(path), std::move(bytes), std::move(keepAside));
    return true;
  }
  // A key saved twice in one save (several actions write one record) keeps its latest bytes.
  const std::string name = _fileName + ".meta";
  auto& files = Gathering().files;
  // The set holds a handful of files, one per key, so a linear search by name is enough; an
  // unknown name is appended with empty bytes and filled in below.
  auto same = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.name == name; });
  if (same == files.end()) same = files.insert(files.end(), {name, {}, {}});
  same->bytes = std::move(bytes);
  // Only a non-empty suffix is stored. If a damaged key is saved twice in one set, the first write
  // takes the mark and the second finds none; copying its empty suffix would lose the request to
  // keep the file aside.
  if (!keepAside.empty()) same->keepAsideSuffix = std::move(keepAside);
  return true;
}

void SerializationManager::BeginSet() {
  Gathering().open = true;
  // Files left from a set that was never committed are dropped, so a new set starts empty.
  Gathering().files.clear();
}

bool SerializationManager::IsGatheringSet() { return Gathering().open; }

uint64_t SerializationManager::CommitSet() {
  OpenSet& set = Gathering();
  // Closed before the hand-over, so a later WriteFile goes straight to the background writer
  // again. The exchange below also empties the list.
  set.open = false;
  if (set.files.empty()) return 0;
  return engine::BackgroundWriter::WriteSet(SaveFolder(), std::exchange(set.files, {}), LastGoodFolder());
}

bool SerializationManager::TakeRestoredNotice() { return std::exchange(RestoredNotice(), false); }

void SerializationManager::OpenSaveFolder() {
  static std::string opened;
  static uint64_t openedAt = 0;
  const std::string folder = SaveFolder();
  const uint64_t start = engine::Paths::PersistentDataPathSettings();
  // Both the folder and the settings number must match the last call; a change in either repeats
  // the recovery steps. They are recorded before the work, so the steps run once even when the
  // folder does not exist yet.
  if (opened == folder && openedAt == start) return;
  opened = folder;
  openedAt = start;
  if (!std::filesystem::is_directory(folder)) return;
  // An interrupted save is settled first, because the damage check must judge the files that
  // remain after it.
  engine::files::FinishInterruptedSet(folder, LastGoodFolder());
  RestoreLastGoodIfDamaged();
}

void SerializationManager::RestoreLastGoodIfDamaged() {
  const std::string folder = SaveFolder();
  const std::string lastGood = LastGoodFolder();
  // The last good folder decides which records are checked. A record found only in the current
  // folder is neither tested nor replaced here.
  const std::vector<std::string> names = RecordNames(lastGood);
  std::vector<std::string> damaged;
  std::string why;
  for (const std::string& name : names) {
    std::string reason = WhyUnreadable(engine::files::Join(folder, name));
    if (reason.empty()) continue;
    // Only the first reason is kept; it belongs to damaged.front(), the file the closing warning
    // names.
    if (damaged.empty()) why = std::move(reason);
    damaged.push_back(name);
  }
  if (damaged.empty()) return;
  // All copies are tested before anything is moved. One unreadable copy cancels the whole restore,
  // leaving the current files in place.
  for (const std::string& name : names) {
    if (WhyUnreadable(engine::files::Join(lastGood, name)).empty()) continue;
    engine::log::Error("{} cannot be read and neither can its last good copy {}; each record loads on its own",
                       engine::files::Join(folder, damaged.front()), engine::files::Join(lastGood, name));
    return;
  }
  // Every record comes from the last good save, so none of them disagrees with another.
  for (const std::string& name : damaged) {
    const std::string path = engine::files::Join(folder, name);
    // A missing record also counts as damaged but has nothing to move aside; the loop below still
    // writes it from its copy.
    if (!engine::files::Exists(path)) continue;
    const std::string aside = engine::files::FreeAsideSuffix(path, ".damaged");
    if (engine::files::MoveAside(path, aside)) engine::log::Warning("Kept {} aside as {}{}", path, path, aside);
  }
  // Runs over every name, not just the damaged ones: if Player is unreadable and a second record
  // is fine, both are replaced, so the second also goes back to the last good save.
  for (const std::string& name : names) {
    auto bytes = engine::files::ReadAll(engine::files::Join(lastGood, name));
    if (!bytes || !engine::files::WriteAtomic(engine::files::Join(folder, name), *bytes))
      engine::log::Error("Could not restore {} from {}", name, lastGood);
  }
  engine::log::Warning("{} could not be read ({}); the last good save in {} was loaded instead", damaged.front(), why,
                       lastGood);
  RestoredNotice() = true;
}

bool SerializationManager::SaveString(const std::string& text, const std::string& _fileName) {
  return WriteFile(_fileName, GetBinaryFormatter().SerializeString(text));
}

void SerializationManager::DeleteFile(const std::string& _fileName) {
  std::error_code ec;
  std::filesystem::remove(LegacyFilePath(_fileName), ec);
}

// Looks at the legacy path only; a record written through WriteFile lies under CurrentFilePath and
// does not count.
bool SerializationManager::IsFileSaved(const std::string& _fileName) {
  return engine::files::Exists(LegacyFilePath(_fileName));
}

}  // namespace game
