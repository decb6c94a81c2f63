// BankManager: the bank hub: its saved record "_BankData", its life from locked to open, its counters
// and their unlocking, and the registries of the machines, chairs, trash and painted tiles.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bank/loan.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class AtmMachine;
class BankChairs;
class BankCustomerManager;
class BankReceptionComputer;
class UnlockCounterByAds;

class BankManager : public engine::Behaviour {
 public:
  // The bank's saved record.
  struct BankSavableData {
    static constexpr const char* kClassName = "BankManager+BankSavableData";
    static constexpr const char* kKey = "_BankData";  // the key its file is saved under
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

    // A new record: nothing bought, every tile unpainted.
    static BankSavableData New(int floorTiles, int wallTiles);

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

  enum class BankStatus { Locked = 0, NotPurchased = 1, NotReady = 2, Ready = 3 };

  // The bank's authored settings.
  struct BankProperties {
    int bankPrice = 0;
    int bankReqLevel = 1;
    engine::Ref<engine::GameObject> bankWoodsLockParent;
    engine::Ref<engine::GameObject> bankLockBtnImg;
    engine::Ref<engine::TextMesh> bankLockPriceText;
    engine::Ref<engine::GameObject> bankTrashContainer;
    engine::Ref<engine::GameObject> bankDustContainer;
    engine::Ref<engine::AudioSource> BankMusicAudioSource;
    engine::Ref<engine::GameObject> floorTilesParent;
    engine::Ref<engine::GameObject> wallTilesParent;
    std::shared_ptr<engine::AudioClip> paintToolSound;
    void ReadFields(engine::FieldReader& f);
  };

  // One counter of the authored row; its position in `posCounters` is its index everywhere.
  struct BankPosCounters {
    enum class CounterAction { OpenAccount = 0, WithdrawAmount = 1, DepositAmount = 2, LockerCounter = 3, BillingCounter = 4, LoanCounter = 5 };

    int counterId = 0;
    engine::Ref<BankReceptionComputer> Reception;
    int requiredLevelToUnlock = 1;
    int Cost = 0;  // lowered by watched videos
    // The authored price, which every lowering starts from, so a level-up between videos does
    // not take the videos already watched off a price they already lowered.
    int authoredCost = 0;
    bool isActive = false;
    engine::Ref<engine::GameObject> lockImage;
    std::vector<engine::Ref<engine::GameObject>> lockBtnImgs;
    std::vector<engine::Ref<engine::TextMesh>> lockPriceTexts;
    engine::Ref<engine::GameObject> unlockByAdCollider;
    engine::Ref<engine::TextMesh> totalAdsWatchedToUnlockCounterText;
    engine::Ref<engine::GameObject> unlockRoomByAdsButton;
    int totalAdsWatchedForCounterUnlock = 0;
    engine::Ref<engine::GameObject> servingPoint;
    bool isOccupied = false;
    engine::Ref<engine::GameObject> cashier;
    CounterAction action = CounterAction::OpenAccount;

    void ReadFields(engine::FieldReader& f);
    // Takes the seat when the counter is active and free; null otherwise.
    engine::Transform* GetServingPoint();
    void ReleaseServingPoint() { isOccupied = false; }
    // The ad unlock point of this counter, when it has one.
    UnlockCounterByAds* AdPoint() const;
  };

  static BankManager* instance;
  static constexpr int kAccountsToUnlockCounters = 10;
  static constexpr int kMinAccountOpenFee = 1;
  static constexpr int kMaxAccountOpenFee = 20;

  // --- life cycle ---
  BankProperties bankProperties;
  std::optional<BankSavableData> bankSaveableData;
  engine::Ref<BankCustomerManager> bankCustomerManager;
  std::vector<engine::Ref<engine::TextMesh>> bankNameTexts;
  int totalDustBinTrash = 0;
  int totalMopTrash = 0;
  int removableTrashCount = 0;
  int removableDustCount = 0;
  bool isDataInitialized = false;
  bool isAroundBank = false;
  bool gameStarted = false;
  engine::Ref<engine::GameObject> bankDoorTrigger;

  // --- counters ---
  std::vector<BankPosCounters> posCounters;
  std::vector<engine::Ref<engine::GameObject>> bankCounter;
  int currentlyPlayerOccupiedTable = -1;
  engine::Ref<engine::GameObject> RvCashierOfficer;

  // --- points and progress ---
  std::vector<engine::Ref<engine::GameObject>> bankMachines;
  std::vector<engine::Ref<engine::GameObject>> AtmMachines;
  std::vector<engine::Ref<engine::GameObject>> TicketMachines;
  std::vector<engine::Ref<engine::GameObject>> bankChairs;
  bool AllChairsInUse = false;
  std::vector<engine::Ref<engine::GameObject>> ActiveTrashInBank;
  bool bankDirty = false;
  int inactiveCountofFloorTiles = 0;
  int inactiveCountofwallTiles = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Life cycle.
  engine::Routine InitializeBankData();
  // Raises the record's count of opened accounts to the rows the accounts database holds.
  static void CountOpenedAccountsFromDatabase(BankSavableData& data);
  bool SaveBankData();
  void OnChangeGameStatus(bool started) { gameStarted = started; }
  bool IsGameStarted() const { return gameStarted; }
  bool OnPurchaseBank();
  void UpdateBankLockStatus();
  bool CanOpenBank();
  void OpenBank(bool open);
  bool IsBusinessOpend() const { return bankSaveableData && bankSaveableData->openStatus; }
  void SetBankName(const std::string& name);
  void PlayBankMusic();
  void StopBankMusic();
  void UpdateAroundBankTrigger(bool isAround);
  bool IsPlayerAtBankArea() const { return isAroundBank; }
  void OnRemoveDustBinTrash();
  void OnRemoveMopDust();
  void EnableTrashOutline();
  void CheckBankProgress(bool isPreparingBank);
  bool CheckForRequiredMachinesPlaced() const;
  // The account-opening fee in percent, always within 1..20.
  int AccountOpenFee() const;
  // What one opened account of `amount` pays at the current fee, without overflowing.
  int AccountOpenEarning(int amount) const;

  // Counters.
  std::pair<engine::Transform*, int> GetCounterPoint();
  void ReleaseServingPoint(int index);
  bool CheckCounterIsActive(int id) const;
  int GetCounterType(int id) const;
  engine::GameObject* GetCounter(int id) const;
  void OnPlayerOccupiedCounter(int counterId) { currentlyPlayerOccupiedTable = counterId; }
  engine::GameObject* GetCurrentLoanCounterOccupiedByPlayer() const;
  void IDPanelCheck(int index);
  void SetCountersIds();
  void UpdateCashCountersLockState();
  bool UnlockCashCounter(int counterIndex);
  void OnLevelUpdate();
  void OnAdWatchSuccess(int index);
  int GetTotalAdsWatchedToUnlockCounter(int index) const;
  void ResetUnlockPrice(int priceToReduce, int index);
  void OnPurchaseCounterByAd(int index);
  void CounterUnlockForEmployee(int i);
  void AddCashierToCounter(int id, engine::GameObject* cashier);
  void RemoveCashierFromCounter(int id);
  engine::GameObject* GiveCashierRef(int id) const;
  void DisableCashierRV(int index);
  // The counter at `index`, or null with a log line when the index is outside the row.
  BankPosCounters* CounterAt(int index, const char* caller);

  // Points and progress.
  void AddNewMachine(engine::GameObject* machine);
  void AddSavedMachine(engine::GameObject* machine);
  void RemoveMachine(engine::GameObject* machine);
  engine::GameObject* GetBankMachine(int mainCat, int subID, int itemID) const;
  void AddNewBankChairs(engine::GameObject* group);
  void AddSavedBankChairs(engine::GameObject* group);
  void RemoveBankChairs(engine::GameObject* group);
  std::pair<engine::Transform*, int> CheckTicketMachinePoint() const;
  void occupieTicketPoint(int x);
  void freeTicketMachinePoint(int index);
  // The claim's holder frees the very machine it holds, wherever it now stands in the list.
  void freeTicketMachinePoint(engine::GameObject* machine);
  std::tuple<engine::Transform*, int, engine::GameObject*> GetAtmMachinePoint();
  void freeAtmMachinePoint(int index);
  void freeAtmMachinePoint(engine::GameObject* atm);
  std::tuple<engine::Transform*, int, int> GetChairPoint();
  void FreeChairPoint(int p, int subIndex);
  void FreeChairPoint(engine::GameObject* group, int subIndex);
  void CheckAllChairsAreFree();
  // Loads `cash` into each registered ATM under the crosshair; returns what they took in all, or
  // nothing when no such ATM is hovered.
  std::optional<int> onHoverAtm(int cash);
  bool IsRegisteredAtm(const engine::GameObject* atm) const;
  void AddBalanceAtmForTutorial();
  AtmMachine* GetATMachineWithLowBalance();
  void CheckTrashStatus();
  bool GetDirtyBankStatus() const { return bankDirty; }
  void SetFloorTileItemId(int indicaterId, int itemId);
  void SetWallTileItemId(int indicaterId, int itemId);
  static int PaintCount(const std::vector<int>& list);
  void DonePaintCountToShowOnUI();
  void DoneWallPaintCountToShowOnUI();
  bool AreAllBankFloorTilesPainted();
  bool AreAllBankWallTilesPainted();
  static float ApprovalChance(const Loan& loan);
  bool EvaluateApproval(const Loan& loan) const;

 private:
  bool UnlockCounter(int counterIndex, bool forCash);
  void OpenWorkPlaceFor(int index, bool unlocked);
  bool WorkPlaceConditionHolds(int index) const;
  void RestoreSavedCounters();
  void RestoreTiles();
  void HidePreparedChildren(engine::GameObject* container, int count);
  void ShowProgress(const std::string& text);
  void SetLockLook(engine::GameObject* button, engine::TextMesh* text, bool reached, const std::string& priceText,
                   const std::string& levelText);
  void SetTileItemId(std::vector<int>& list, int index, int itemId, const char* which);
  bool AllTilesPainted(const std::vector<int>& list, engine::GameObject* parent, const char* event);
  static void RemoveFrom(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object);
  int PlayerLevel() const;
  int PlayerCash() const;
};

}  // namespace game
