// Files of the save store: one record per key, replaced atomically.
#include "core/serialization_manager.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace game {

std::string SerializationManager::projectName = "/Larkfield";

namespace save_detail {

bool WriteRecord(const std::string& path, const nlohmann::json& record) {
  if (!engine::files::WriteAtomic(path, record.dump())) {
    engine::log::Error("Failed to save Data: {}", path);
    return false;
  }
  return true;
}

std::optional<nlohmann::json> ReadRecord(const std::string& path) {
  auto text = engine::files::ReadAll(path);
  if (!text) return std::nullopt;
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded()) {
    LogLoadFailure();
    return std::nullopt;
  }
  return json;
}

void LogLoadFailure() { engine::log::Error("Failed to load Data"); }

}  // namespace save_detail

std::string SerializationManager::CurrentPath(const std::string& fileName) {
  return engine::Paths::PersistentDataPath() + projectName + "/" + fileName + ".meta";
}

std::string SerializationManager::LegacyPath(const std::string& fileName) {
  return engine::Paths::PersistentDataPath() + "/" + fileName + ".meta";
}

void SerializationManager::DeleteFile(const std::string& _fileName) {
  std::error_code ec;
  std::filesystem::remove(LegacyPath(_fileName), ec);
}

bool SerializationManager::IsFileSaved(const std::string& _fileName) {
  return engine::files::Exists(LegacyPath(_fileName));
}

bool SerializationManager::SaveString(const std::string& text, const std::string& _fileName) {
  return save_detail::WriteRecord(CurrentPath(_fileName), nlohmann::json(text));
}

}  // namespace game
