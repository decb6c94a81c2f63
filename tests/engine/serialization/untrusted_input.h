// ReadUntrusted: what the fuzz target and the corpus test feed every input through: the sample
// records and every record the game saves.
#pragma once
#include <string_view>

#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "bank/customer_loan_record_data.h"
#include "bank/manager_room_manager.h"
#include "core/game_data.h"
#include "core/player_data.h"
#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/sample_records.h"
#include "premises/purchased_items_data.h"
#include "staff/emplayees_save_data.h"
#include "ui/tutorial_savable.h"

namespace sample {

template <class... R>
bool ReadsAsAnyOf(std::string_view bytes) {
  using engine::serialization::BinaryFormatter;
  // Every type is tried (no short cut), so each input exercises every record's binding.
  return (BinaryFormatter::Deserialize<R>(bytes).has_value() | ...);
}

// True when the bytes read as one of the records or as a plain string.
inline bool ReadUntrusted(std::string_view bytes) {
  using engine::serialization::BinaryFormatter;
  const bool graph = engine::serialization::NrbfReader::Parse(bytes).has_value();
  const bool record =
      ReadsAsAnyOf<Everything, PurchasedItemsData, game::GameData, game::PlayerData, game::PurchasedItemsData,
                   game::BankManager::BankSavableData, game::BankLockerManager::LockerSavableData,
                   game::EmplayeesSaveData, game::CustomerLoanRecordData, game::TutorialSavable,
                   game::ManagerRoomSaveableData>(bytes) |
      BinaryFormatter::DeserializeString(bytes).has_value();
  return graph && record;
}

}  // namespace sample
