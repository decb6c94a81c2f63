// SerializationManager: the save store. One MS-NRBF file per record key in the save folder, plus
// the read, test and delete operations on the files an older version of the game left beside it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/serialization/binary_formatter.h"

namespace game {

class SerializationManager {
 public:
  static std::string projectName;

  // Serializes the record now and queues it for the background writer, which replaces the key's
  // current file atomically (a failed write is logged there and leaves the previous file whole).
  // Inside a set (BeginSet) the bytes join the set instead. True once queued. Reads see the
  // queued bytes at once.
  template <class T>
  static bool Save(const T& saveData, const std::string& _fileName) {
    return WriteFile(_fileName, GetBinaryFormatter().Serialize(saveData));
  }
  // The record in the key's current file; nothing when there is none, or (logged) when the file
  // cannot be read as a T.
  template <class T>
  static std::optional<T> LoadFile(const std::string& _fileName) {
    return Decode<T>(CurrentFilePath(_fileName), true);
  }
  // The same for the key's legacy file.
  template <class T>
  static std::optional<T> Load(const std::string& _fileName) {
    return Decode<T>(LegacyFilePath(_fileName), false);
  }
  static void DeleteFile(const std::string& _fileName);
  static bool IsFileSaved(const std::string& _fileName);
  // The "Localization" key holds a plain string.
  static bool SaveString(const std::string& text, const std::string& _fileName);

  // The records saved from BeginSet to CommitSet are one save: the writer commits them together,
  // so a later start reads all of them or none, and the files they replace become the last good
  // copy. CommitSet gives the writer's ticket, 0 when the set was empty.
  static void BeginSet();
  static uint64_t CommitSet();
  static bool IsGatheringSet();
  // Whether start found a record of the save unreadable and loaded the last good copy instead;
  // true once, so the player is told once.
  static bool TakeRestoredNotice();
  // A record read with some of its entries left out as damaged (each logged by the caller): a
  // numbered copy of its file is kept aside before the next save replaces it.
  static void KeepCopyBeforeNextSave(const std::string& _fileName);

  static engine::serialization::BinaryFormatter GetBinaryFormatter() { return {}; }
  static std::string SaveFolder();
  static std::string CurrentFilePath(const std::string& _fileName);
  static std::string LegacyFilePath(const std::string& _fileName);
  // The previous committed save, beside the current files.
  static std::string LastGoodFolder();

 private:
  // Nothing when the file is absent; a file that is there but unreadable is reported, and so is one
  // read by name whose classes name other members than the records.
  template <class T>
  static std::optional<T> Decode(const std::string& path, bool current) {
    OpenSaveFolder();
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    std::optional<T> record;
    std::string error = "the file cannot be opened";
    std::vector<std::string> mismatches, damage;
    if (*bytes) record = GetBinaryFormatter().Deserialize<T>(**bytes, &error, &mismatches, &damage);
    if (!record) ReportUnreadable(path, current, error);
    if (record && !mismatches.empty()) ReportMismatched(path, current, mismatches);
    if (record && !damage.empty()) ReportDamaged(path, current, damage);
    return record;
  }
  // Nothing when the file is absent and no write of it is queued; an empty inner value when it is
  // there but cannot be read.
  static std::optional<std::optional<std::string>> ReadBytes(const std::string& path);
  static void ReportUnreadable(const std::string& path, bool current, const std::string& reason);
  static void ReportMismatched(const std::string& path, bool current, const std::vector<std::string>& mismatches);
  static void ReportDamaged(const std::string& path, bool current, const std::vector<std::string>& damage);
  static bool WriteFile(const std::string& _fileName, std::string bytes);
  // Once per save folder, before its first read or write: finishes or discards a save that was
  // cut short, and loads the last good copy when a record of the current save cannot be read.
  static void OpenSaveFolder();
  static void RestoreLastGoodIfDamaged();
};

}  // namespace game
