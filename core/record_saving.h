// The steps every saving manager shares: load its record or start a new one, hand its save
// action to the game controller, and write the record only once it has been loaded.
#pragma once
#include <optional>
#include <string>

#include "core/save_action_list.h"
#include "core/serialization_manager.h"

namespace game {

// The record under `key` in the current save folder, or a new one.
template <class T>
T LoadRecordOrNew(const std::string& key) {
  return SerializationManager::LoadFile<T>(key).value_or(T{});
}

// The same, falling back on the file an older version of the game left under `key`.
template <class T>
T LoadRecordOrLegacyOrNew(const std::string& key) {
  auto loaded = SerializationManager::LoadFile<T>(key);
  if (!loaded) loaded = SerializationManager::Load<T>(key);
  return loaded.value_or(T{});
}

// Writes nothing (and reports no failure) before the record has been loaded.
template <class T>
bool SaveRecordOnceLoaded(bool isDataInitialized, const std::optional<T>& record, const std::string& key) {
  if (!isDataInitialized || !record) return true;
  return SerializationManager::Save(*record, key);
}

// Appends the action to the game controller's save list when a game scene is running.
void RegisterSaveAction(SaveAction action);

// Saves a change that must not wait for the next timed save (a stack put into a safe). In a
// running game scene every record is written at the end of this frame, as one set, so the change
// never lands on disk beside older copies of the others; while the scene is still starting up the
// first save after it writes the change with the rest. Inside a save the record joins it, and with
// no game scene `record` writes the one record on its own.
bool SaveChangeNow(const SaveAction& record);

}  // namespace game
