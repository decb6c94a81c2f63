// The save store's paths, writes and deletes.
#include "core/serialization_manager.h"

#include <filesystem>
#include <map>

#include "engine/core/background_writer.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"

namespace game {

namespace {
// Current files that failed to read, or read only in part, this session, with the suffix of the
// copy the next save keeps aside first, so a player's progress is never silently overwritten.
std::map<std::string, std::string>& Damaged() {
  static std::map<std::string, std::string> paths;
  return paths;
}
}  // namespace

std::string SerializationManager::projectName = "/Larkfield";

std::string SerializationManager::SaveFolder() { return engine::Paths::PersistentDataPath() + projectName; }

std::string SerializationManager::CurrentFilePath(const std::string& _fileName) {
  return SaveFolder() + "/" + _fileName + ".meta";
}

std::string SerializationManager::LegacyFilePath(const std::string& _fileName) {
  return engine::Paths::PersistentDataPath() + _fileName + ".meta";
}

void SerializationManager::ReportUnreadable(const std::string& path, bool current, const std::string& reason) {
  engine::log::Error("Failed to load Data");
  engine::log::Error("Could not read {}: {}", path, reason);
  if (current) Damaged()[path] = ".damaged";
}

void SerializationManager::ReportMismatched(const std::string& path, bool current,
                                            const std::vector<std::string>& mismatches) {
  std::string what;
  for (const std::string& m : mismatches) what += (what.empty() ? "" : "; ") + m;
  engine::log::Warning("{} does not match its record ({}); read by name{}", path, what,
                       current ? ", and a copy is kept aside before the next save" : "");
  if (current) Damaged().emplace(path, ".mismatched");
}

std::optional<std::optional<std::string>> SerializationManager::ReadBytes(const std::string& path) {
  if (auto queued = engine::BackgroundWriter::Pending(path)) return queued;
  if (!engine::files::Exists(path)) return std::nullopt;
  return engine::files::ReadAll(path);
}

bool SerializationManager::WriteFile(const std::string& _fileName, std::string bytes) {
  std::string path = CurrentFilePath(_fileName);
  std::string keepAside;
  if (auto it = Damaged().find(path); it != Damaged().end()) {
    keepAside = it->second;
    Damaged().erase(it);
  }
  engine::BackgroundWriter::Write(std::move(path), std::move(bytes), std::move(keepAside));
  return true;
}

bool SerializationManager::SaveString(const std::string& text, const std::string& _fileName) {
  return WriteFile(_fileName, GetBinaryFormatter().SerializeString(text));
}

void SerializationManager::DeleteFile(const std::string& _fileName) {
  std::error_code ec;
  std::filesystem::remove(LegacyFilePath(_fileName), ec);
}

bool SerializationManager::IsFileSaved(const std::string& _fileName) {
  return engine::files::Exists(LegacyFilePath(_fileName));
}

}  // namespace game
