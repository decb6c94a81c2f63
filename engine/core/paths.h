// The persistent data folder (saves, preferences) and the read-only data folder (installed assets).
#pragma once
#include <string>

namespace engine {

class Paths {
 public:
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static const std::string& ReadOnlyDataPath();
  static void SetReadOnlyDataPath(std::string path);
  // The folder of the running executable followed by "/assets".
  static std::string DefaultReadOnlyDataPath();
};

}  // namespace engine
