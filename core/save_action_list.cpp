// Running save actions one by one, logging failures instead of letting them stop a save run.
#include "core/save_action_list.h"

#include <exception>

#include "core/serialization_manager.h"
#include "engine/core/log.h"

namespace game {

bool SaveActionList::Run(size_t index) const {
  // Copied: an action may register further actions while it runs.
  const SaveAction action = actions_.at(index);
  bool written = false;
  try {
    written = action();
  } catch (const std::exception& e) {
    engine::log::Error("Save action {} threw: {}", index + 1, e.what());
  } catch (...) {
    engine::log::Error("Save action {} threw an unknown exception", index + 1);
  }
  if (!written) engine::log::Error("Save action {} did not save; the others still run", index + 1);
  return written;
}

SaveActionList::Outcome SaveActionList::RunAll() const {
  Outcome outcome;
  SerializationManager::BeginSet();
  for (size_t i = 0; i < actions_.size(); ++i) outcome.allSaved = Run(i) && outcome.allSaved;
  outcome.ticket = SerializationManager::CommitSet();
  return outcome;
}

}  // namespace game
