// JSON-lines appending for the desktop services.
#include "engine/sdk/json_lines_file.h"

#include <filesystem>
#include <fstream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine::sdk {

// Serialises one record, logs it and appends it to a file, creating the folder if needed.
bool AppendJsonLine(const std::string& fileName, const nlohmann::ordered_json& record) {
  // Invalid UTF-8 is replaced rather than making dump throw.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  log::Info("{}: {}", fileName, line);
  const std::string& folder = Paths::PersistentDataPath();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // Binary mode keeps the line ending a single byte on every platform.
  std::ofstream out(files::Join(folder, fileName), std::ios::app | std::ios::binary);
  out << line << '\n';
  // Also catches a failed open.
  if (!out) {
    log::Warning("Could not append to {} in {}", fileName, folder);
    return false;
  }
  return true;
}

}  // namespace engine::sdk
