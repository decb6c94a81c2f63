// BankManager: the bank hub: its saved record "_BankData", its open state and its name.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class BankManager : public engine::Behaviour {
 public:
  // The bank's saved record.
  struct BankSavableData {
    static constexpr const char* kClassName = "BankManager+BankSavableData";
    bool isBankReady = false;
    bool openStatus = false;
    bool isDoorOpen = false;
    bool isBankPurchased = false;
    int mopTrashCounter = 0;
    int dustBinTrashCounter = 0;
    int bankStatus = 0;
    int bankTutorialValue = 0;
    int OpenAccCustomerServed = 0;
    bool CounterReadyForCashierOfficer = false;
    bool CounterReadyForTeller = false;
    bool CounterReadyForOpOfficer = false;
    int TotalCustomerServed = 0;
    int accountOpenFee = 15;
    std::vector<int> activeCountersIndex;
    std::vector<int> floorTilesTextureIds;
    std::vector<int> wallTilesTextureIds;
    template <class V>
    void Describe(V& v) {
      v("isBankReady", isBankReady);
      v("openStatus", openStatus);
      v("isDoorOpen", isDoorOpen);
      v("isBankPurchased", isBankPurchased);
      v("mopTrashCounter", mopTrashCounter);
      v("dustBinTrashCounter", dustBinTrashCounter);
      v("bankStatus", bankStatus);
      v("bankTutorialValue", bankTutorialValue);
      v("OpenAccCustomerServed", OpenAccCustomerServed);
      v("CounterReadyForCashierOfficer", CounterReadyForCashierOfficer);
      v("CounterReadyForTeller", CounterReadyForTeller);
      v("CounterReadyForOpOfficer", CounterReadyForOpOfficer);
      v("TotalCustomerServed", TotalCustomerServed);
      v("accountOpenFee", accountOpenFee);
      v("activeCountersIndex", activeCountersIndex);
      v("floorTilesTextureIds", floorTilesTextureIds);
      v("wallTilesTextureIds", wallTilesTextureIds);
    }
  };

  static BankManager* instance;

  std::optional<BankSavableData> bankSaveableData;
  bool isDataInitialized = false;
  bool gameStarted = false;

  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record, listens to the game status, registers the save action.
  engine::Routine InitializeBankData();
  bool SaveBankData();
  void OnChangeGameStatus(bool started) { gameStarted = started; }
  bool IsGameStarted() const { return gameStarted; }
  void OpenBank(bool open);
  bool IsBusinessOpend() const { return bankSaveableData && bankSaveableData->openStatus; }
  // Writes the name on the bank's signs, which join the scene with the bank's models.
  void SetBankName(const std::string& name);
  // Level refreshes after a level-up; the counters and unlock points they refresh join the scene
  // with the bank's models, so until then there is nothing to refresh.
  void OnLevelUpdate() {}
  void UpdateCashCountersLockState() {}
  void UpdateBankLockStatus() {}
};

}  // namespace game
