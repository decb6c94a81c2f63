// The chair group's seats and its registration with the bank hub.
#include "premises/bank_chairs.h"

#include <algorithm>

#include "bank/bank_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace game {

// Hands out the seats of one chair group and keeps the bank hub informed about the group. A seat's
// index from GetAvailableSittingPoint is what FreeChairPoint takes to release it. The protected
// hooks are called from BankFurniture when the group is placed, restored, picked up or dropped.
REGISTER_COMPONENT(BankChairs);

void BankChairs::ReadFields(engine::FieldReader& f) {
  ItemPickandPlace::ReadFields(f);
  f("chairPlacers", chairPlacers);
}

std::pair<engine::Transform*, int> BankChairs::GetAvailableSittingPoint() {
  for (size_t i = 0; i < chairPlacers.size(); ++i) {
    ChairPlacer& seat = chairPlacers[i];
    // A seat without a stand point is skipped, since the result points at that object's transform.
    if (seat.isOccupied || !seat.placerStandPoint) continue;
    seat.isOccupied = true;
    inUse = true;
    return {&seat.placerStandPoint->transform(), static_cast<int>(i)};
  }
  return {nullptr, -1};
}

void BankChairs::FreeChairPoint(int seat) {
  if (seat < 0 || seat >= static_cast<int>(chairPlacers.size())) {
    engine::log::Warning("Chair group {}: no seat {} to free", gameObject()->name, seat);
    return;
  }
  // Leaves inUse as it was; CheckchairInUseStatus recomputes it from the seats, so call that
  // afterwards when the group's state matters.
  chairPlacers[static_cast<size_t>(seat)].isOccupied = false;
}

void BankChairs::CheckchairInUseStatus() {
  inUse = std::any_of(chairPlacers.begin(), chairPlacers.end(), [](const ChairPlacer& s) { return s.isOccupied; });
}

void BankChairs::RegisterPlaced() {
  if (BankManager::instance) BankManager::instance->AddNewBankChairs(gameObject());
}

void BankChairs::RegisterRestored() {
  if (BankManager::instance) BankManager::instance->AddSavedBankChairs(gameObject());
}

void BankChairs::UnregisterForMove() {
  if (BankManager::instance) BankManager::instance->RemoveBankChairs(gameObject());
}

void BankChairs::BeforeDrop() {
  if (BankManager::instance) BankManager::instance->CheckAllChairsAreFree();
}

}  // namespace game
