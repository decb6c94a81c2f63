// The persistent data folder (saves, preferences) and the read-only data folder (installed assets).
#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Paths {
 public:
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // How many times the persistent folder was set: each start of the engine sets it once, so
  // what is done once per start of a data folder can tell a new start from the same one.
  static uint64_t PersistentDataPathSettings();
  static const std::string& ReadOnlyDataPath();
  static void SetReadOnlyDataPath(std::string path);
  // The folder of the running executable followed by "/assets".
  static std::string DefaultReadOnlyDataPath();
};

}  // namespace engine
