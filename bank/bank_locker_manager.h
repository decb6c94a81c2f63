// BankLockerManager: the vault registry and its saved record "_BankLockerData".
#pragma once
#include <optional>
#include <vector>

#include "bank/vault_records.h"
#include "engine/core/behaviour.h"

namespace game {

class BankLockerManager : public engine::Behaviour {
 public:
  // The vault's saved record.
  struct LockerSavableData {
    static constexpr const char* kClassName = "BankLockerManager+LockerSavableData";
    std::vector<BankSafeData> bankSafeData;
    std::vector<MoneyBoxData> savedMoneyBoxes;
    std::vector<CardMachineData> savedCardMachines;
    std::vector<BankLockerData> bankLockerData;
    template <class V>
    void Describe(V& v) {
      v("bankSafeData", bankSafeData);
      v("savedMoneyBoxes", savedMoneyBoxes);
      v("savedCardMachines", savedCardMachines);
      v("bankLockerData", bankLockerData);
    }
  };

  static BankLockerManager* instance;

  std::optional<LockerSavableData> lockerSaveableData;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record and registers the four save actions.
  engine::Routine InitializeBankLockerData();
  // Each writes the whole record. Rebuilding each list from the safes, trays, scanners and
  // lockers comes with those objects; until then the loaded lists are written back as they are.
  bool SaveBankLockerData();
  bool SaveMoneyBoxes();
  bool SaveCardMachines();
  bool SaveLockerStates();

  // Whether tray `trayId` holds note stacks, and whether any locker is filled. The trays and
  // lockers register with the vault when they join the scene; until then the loaded record answers.
  bool CheckMoneyBoxHasCash(int trayId) const;
  bool isLockerContainsData() const;

 private:
  bool WriteRecord();
};

}  // namespace game
