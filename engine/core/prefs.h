// Prefs: the persistent key-value preference store (ints, floats, strings) in the data folder.
#pragma once
#include <string>

namespace engine {

class Prefs {
 public:
  // A value of another type under the key reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save() { FlushIfDirty(); }

  // Reads the store from the persistent data folder; a damaged file (malformed, or nested
  // implausibly deep) is set aside and the store starts empty.
  static void Load();
  // Queues the store for the background writer.
  static void Flush();
  static void FlushIfDirty();
  static std::string FilePath();
};

}  // namespace engine
