// BankLockerManager: the vault registry and its saved record "_BankLockerData".
#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "bank/vault_records.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class BankLockers;
class BankSafe;
class CardMachine;
struct ItemSavingProps;

class BankLockerManager : public engine::Behaviour {
 public:
  // The vault's saved record.
  struct LockerSavableData {
    static constexpr const char* kClassName = "BankLockerManager+LockerSavableData";
    static constexpr const char* kKey = "_BankLockerData";  // the key its file is saved under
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

  // The safes (each carrying a BankSafe) and the counters' trays (each carrying a MoneyBox); a
  // position in these lists is the safe's index and the tray's id everywhere.
  std::vector<engine::Ref<engine::GameObject>> bankSafes;
  std::vector<engine::Ref<engine::GameObject>> moneyBox;
  std::vector<engine::Ref<CardMachine>> cardMachines;
  std::vector<engine::Ref<BankLockers>> Lockers;
  std::optional<LockerSavableData> lockerSaveableData;
  engine::Ref<BankLockers> Locker;
  // Ids above this in a bought tray's record are taken as damaged.
  static constexpr int kMaxTrayId = 1000;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record, restores the vault and registers the four save actions.
  engine::Routine InitializeBankLockerData();
  // Each rebuilds its own list from the scene and writes the whole record; the two stack actions
  // (safes, trays) each rebuild both stack lists, so every write holds each stack once.
  bool SaveBankLockerData();
  bool SaveMoneyBoxes();
  bool SaveCardMachines();
  bool SaveLockerStates();
  void LoadSavedBankLockerData();
  void LoadMoneyBoxes();
  void LoadCardMachines();
  void LoadLockerStates();

  // Staff: a tray's stacks into safe `safeIndex`, or out of it into the tray.
  void placeInSafe(engine::GameObject* tray, int safeIndex);
  void pickFromSafe(engine::GameObject* tray, int safeIndex);
  std::pair<engine::Transform*, int> GetAvailableSafePoint() const;
  std::pair<engine::Transform*, int> GetOccupiedSafePoint() const;
  // Empties the first filled locker holding a briefcase and returns its placement point, or null.
  engine::Transform* GetLockerPoint();
  int GetOccupiedLockersCount() const;
  std::pair<engine::Transform*, int> GetAvailableLockerPoint() const;
  // Whether a deposit about to begin will find a locker: a free one is left over once every
  // briefcase already on its way (on a desk or in someone's hands) has taken one.
  bool HasLockerForNewDeposit() const;
  void PlaceBriefCase(engine::GameObject* briefCase, int index);

  // A tray bought from the catalog joins `moneyBox` under the id its bought-item record keeps
  // (`itemUniqueId`), given here on its first join, so a restart finds its slots again. Returns the id.
  int RegisterBoughtTray(engine::GameObject* tray, ItemSavingProps* record);

  bool CheckMoneyBoxHasCash(int trayId) const;
  bool isLockerContainsData() const;

  // The lockers registry every locker query uses: `Locker`, else the first of `Lockers`, else the
  // registry's own instance.
  BankLockers* LockerRegistry() const;

 private:
  bool WriteRecord();
  // The safes' and the trays' lists rebuilt from the scene.
  void RebuildSafeList();
  void RebuildTrayList();
  // Trays the scene authors; bought trays take ids from here up.
  int AuthoredTrayCount() const;
  // The first safe passing `test`, as (its transform, its index), or (null, -1).
  std::pair<engine::Transform*, int> FirstSafe(bool (BankSafe::*test)() const) const;
  int authoredTrays_ = -1;
};

}  // namespace game
