// The vault registry's start-up and its save actions.
#include "bank/bank_locker_manager.h"

#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

BankLockerManager* BankLockerManager::instance = nullptr;
REGISTER_COMPONENT(BankLockerManager);

namespace {
constexpr const char* kKey = "_BankLockerData";
}

void BankLockerManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankLockerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

engine::Routine BankLockerManager::InitializeBankLockerData() {
  lockerSaveableData = LoadRecordOrNew<LockerSavableData>(kKey);
  RegisterSaveAction([this] { return SaveBankLockerData(); });
  RegisterSaveAction([this] { return SaveMoneyBoxes(); });
  RegisterSaveAction([this] { return SaveCardMachines(); });
  RegisterSaveAction([this] { return SaveLockerStates(); });
  co_return;
}

// The record exists from the start-up routine on; before it nothing is written.
bool BankLockerManager::WriteRecord() { return SaveRecordOnceLoaded(true, lockerSaveableData, kKey); }

bool BankLockerManager::SaveBankLockerData() { return WriteRecord(); }
bool BankLockerManager::SaveMoneyBoxes() { return WriteRecord(); }
bool BankLockerManager::SaveCardMachines() { return WriteRecord(); }
bool BankLockerManager::SaveLockerStates() { return WriteRecord(); }

bool BankLockerManager::CheckMoneyBoxHasCash(int trayId) const {
  if (!lockerSaveableData) return false;
  for (const MoneyBoxData& tray : lockerSaveableData->savedMoneyBoxes) {
    if (tray.moneyBoxIndex != trayId) continue;
    for (const MoneyBoxPlacedItemData& slot : tray.placedItems)
      if (slot.isOccupied) return true;
  }
  return false;
}

bool BankLockerManager::isLockerContainsData() const {
  if (!lockerSaveableData) return false;
  for (const BankLockerData& locker : lockerSaveableData->bankLockerData)
    if (locker.isOccupied) return true;
  return false;
}

}  // namespace game
