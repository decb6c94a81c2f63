// Authored asset reading with a log line and no exception for a missing or malformed file.
#include "core/authored_asset.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace game {

// Parsing, the caller's `read` and the reader's Finish share one try block, so a failure in one of
// them ends as the same warning and false. An exception not derived from std::exception still
// reaches the caller.
bool ReadAuthoredAsset(const std::string& relativePath, const std::function<void(engine::FieldReader&)>& read) {
  const std::string path = engine::files::Join(engine::Paths::ReadOnlyDataPath(), relativePath);
  const std::optional<std::string> text = engine::files::ReadAll(path);
  if (!text) {
    engine::log::Warning("Authored asset {} is missing", path);
    return false;
  }
  try {
    engine::LoadContext context{path, {}, {}};
    const nlohmann::json data = nlohmann::json::parse(*text);  // the reader keeps a reference
    engine::FieldReader reader(data, context, relativePath);
    read(reader);
    reader.Finish();
    return true;
  } catch (const std::exception& e) {
    engine::log::Warning("Authored asset {} is unreadable: {}", path, e.what());
    return false;
  }
}

// Looks at the folder itself, not its subfolders. With b.json, a.json and note.txt in "shops", the
// result is "shops/a.json", "shops/b.json".
std::vector<std::string> ListAuthoredAssets(const std::string& relativeFolder) {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  const fs::path folder = fs::path(engine::Paths::ReadOnlyDataPath()) / relativeFolder;
  // The error-code forms don't throw: a missing folder gives an empty list, and an error partway
  // keeps the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") found.push_back(relativeFolder + "/" + it->path().filename().string());
  // Directory order is unspecified, so sorting keeps the result repeatable.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace game
