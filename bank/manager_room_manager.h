// ManagerRoomManager: the manager room's one-time purchase and lock sign, the manager computer's
// pages of accounts and of loan accounts, blocking accounts, and the room's record saved under
// "_ManagerRoomData".
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "bank/account.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/graphics/text_mesh.h"

namespace game {

struct ManagerRoomSaveableData {
  static constexpr const char* kClassName = "ManagerRoomSaveableData";
  static constexpr const char* kKey = "_ManagerRoomData";  // the key its file is saved under
  bool isManagerRoomPurchased = false;
  template <class V>
  void Describe(V& v) {
    v("isManagerRoomPurchased", isManagerRoomPurchased);
  }
};

class ManagerRoomManager : public engine::Behaviour {
 public:
  static ManagerRoomManager* Instance;
  static constexpr int pageSize = 10;

  std::optional<ManagerRoomSaveableData> managerRoomSaveableData;
  engine::Ref<engine::GameObject> managerDoorTrigger;
  int unlockLevel = 0;
  int unlockPrice = 0;
  engine::Ref<engine::GameObject> LockBtnImg;
  engine::Ref<engine::TextMesh> LockPriceText;
  engine::Ref<engine::GameObject> lockParent;
  bool isDataInitialized = false;
  engine::Ref<engine::GameObject> accountsConententParent;
  engine::TemplateRef accountsDataTemplate;
  engine::TemplateRef accountsloanDataTemplate;
  engine::Ref<engine::GameObject> loanaccountsConententParent;
  int offset = 0;
  std::vector<engine::Ref<engine::GameObject>> createdAccountsDetails;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // Start-up routine: loads the record, registers the save action and sets up the lock sign.
  engine::Routine InitializeManagerRoomData();
  bool SaveBankData();
  // The lock sign for the player's level, and the door trigger for the purchase.
  void UpdateManagerRoomLockStatus();
  bool OnPurchaseManagerRoom();
  bool IsPurchased() const { return managerRoomSaveableData && managerRoomSaveableData->isManagerRoomPurchased; }

  // The manager computer's listings: first, next and previous page of each.
  void CreatingCustomersDataInAccounts() { LoadFirst(); }
  void LoadNextData() { LoadNext(); }
  void LoadPreviousData() { LoadPrevious(); }
  void CreatingCustomersLoansDataInAccounts() { LoadFirstLoans(); }
  void LoadNextDataLoans() { LoadNextLoans(); }
  void LoadPreviousDataLoans() { LoadPreviousLoans(); }
  void OnClosingAccountOption();
  // A row's Block/Unblock button: `rowId` is the row's index in the page shown.
  void BlockOrUnBlock(int rowId, const std::string& accountId);

  void LoadFirst() { ShowFirst(false); }
  void LoadNext() { ShowNext(false); }
  void LoadPrevious() { ShowPrevious(false); }
  void LoadFirstLoans() { ShowFirst(true); }
  void LoadNextLoans() { ShowNext(true); }
  void LoadPreviousLoans() { ShowPrevious(true); }
  void CreateDataInAccountList(const std::vector<Account>& rows, bool isLoanList);
  void DestroyPreviousAccountData();

 private:
  std::vector<Account> ReadPage(bool isLoanList) const;
  void ShowFirst(bool isLoanList);
  void ShowNext(bool isLoanList);
  void ShowPrevious(bool isLoanList);
  void ShowPage(const std::vector<Account>& rows, bool isLoanList);
  static void DestroyChildren(engine::GameObject* container);
};

}  // namespace game
