// The manager room: its purchase and lock sign, the account listings and blocking, and its record.
#include "bank/manager_room_manager.h"

#include <algorithm>

#include "bank/bank_data_base.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "premises/trigger_detecter.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

namespace game {

// Handles the purchase of the manager room and the two listings, accounts and loans, that its
// computer shows. InitializeManagerRoomData has to run first, since a purchase is refused until
// the record exists. The Show methods move one offset shared by both listings, ReadPage fetches
// the rows at it, and ShowPage rebuilds the screen. createdAccountsDetails keeps the rows in
// creation order, and each account row's button carries its index and account id back to
// BlockOrUnBlock.
ManagerRoomManager* ManagerRoomManager::Instance = nullptr;
REGISTER_COMPONENT(ManagerRoomManager);

namespace {

constexpr const char* kArea = "Unlock_ManagerRoom";

void ReportRoomReached() {
  if (!GameTutorialManager::instance) return;
  const std::string area = kArea;
  GameTutorialManager::instance->OnSubTaskComplete("MRoom_Unlock", "MRoomReach", &area);
}

// Child `index` of a row, or none.
engine::GameObject* RowChild(engine::GameObject* row, int index) {
  // A row with fewer children gives null here, and SetRowText then skips that column.
  if (!row || index >= row->transform().childCount()) return nullptr;
  return row->transform().GetChild(index)->gameObject();
}

engine::Text* RowText(engine::GameObject* row, int index) {
  engine::GameObject* child = RowChild(row, index);
  return child ? child->GetComponent<engine::Text>() : nullptr;
}

void SetRowText(engine::GameObject* row, int index, const std::string& value) {
  if (engine::Text* text = RowText(row, index)) text->text = value;
}

// The label of an account row's Block/Unblock button (its first child's text).
engine::Text* ButtonLabel(engine::GameObject* row) {
  // Child 6 is the button in an account row; in a loan row the same place holds plain text.
  engine::GameObject* button = RowChild(row, 6);
  return button ? RowText(button, 0) : nullptr;
}

// The door trigger on or off; the door it drives is locked exactly while the trigger is off, so
// neither a tap nor a walk-in opens the room before it is bought.
void SetDoorTrigger(engine::GameObject* trigger, bool on) {
  if (!trigger) return;
  trigger->SetActive(on);
  for (TriggerDetecter* detecter : trigger->GetComponents<TriggerDetecter>())
    if (detecter->door) detecter->door->isLock = !on;
}

}  // namespace

void ManagerRoomManager::ReadFields(engine::FieldReader& f) {
  f("managerDoorTrigger", managerDoorTrigger)("unlockLevel", unlockLevel)("unlockPrice", unlockPrice);
  f("LockBtnImg", LockBtnImg)("LockPriceText", LockPriceText)("lockParent", lockParent);
  f("accountsConententParent", accountsConententParent)("accountsDataTemplate", accountsDataTemplate);
  f("accountsloanDataTemplate", accountsloanDataTemplate)("loanaccountsConententParent", loanaccountsConententParent);
}

void ManagerRoomManager::Awake() { engine::TakeNewestInstance(Instance, this); }
void ManagerRoomManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

engine::Routine ManagerRoomManager::InitializeManagerRoomData() {
  managerRoomSaveableData = LoadRecordOrNew<ManagerRoomSaveableData>(ManagerRoomSaveableData::kKey);
  co_await engine::NextFrame{};
  RegisterSaveAction([this] { return SaveBankData(); });
  if (lockParent) lockParent->SetActive(!managerRoomSaveableData->isManagerRoomPurchased);
  UpdateManagerRoomLockStatus();
  // Set last, after the record, sign and door agree; SaveBankData passes it to the save helper.
  isDataInitialized = true;
}

bool ManagerRoomManager::SaveBankData() {
  return SaveRecordOnceLoaded(isDataInitialized, managerRoomSaveableData, ManagerRoomSaveableData::kKey);
}

// ---- purchase and the lock sign ----

void ManagerRoomManager::UpdateManagerRoomLockStatus() {
  const UIController* ui = UIController::instance;
  // The level decides only how the sign looks. With an unlockLevel of 5 and a price of 2000, level
  // 4 reads "Level 5" and level 5 reads "$2000". Without a UIController the text still changes,
  // but material and colour stay.
  const bool reached = CurrentPlayerLevel() >= unlockLevel;
  if (LockBtnImg && ui)
    if (auto* renderer = LockBtnImg->GetComponent<engine::MeshRenderer>())
      renderer->material = reached ? ui->unPurchase3dBtnImg : ui->lock3dBtnImg;
  if (LockPriceText) {
    if (ui) LockPriceText->color = reached ? ui->unPurchasedBtnTxtClr : ui->lock3dBtnTxtClr;
    LockPriceText->text = reached ? "$" + std::to_string(unlockPrice) : "Level " + std::to_string(unlockLevel);
  }
  // The door follows the purchase, not the level, so reaching the level alone keeps it locked.
  SetDoorTrigger(managerDoorTrigger, IsPurchased());
  if (!IsPurchased()) return;
  // Covers a room already bought while its tutorial area is still open.
  if (GameTutorialManager::instance && !GameTutorialManager::instance->IsAreaTutorialComplete(kArea))
    ReportRoomReached();
}

// Returns true only when the room was bought in this call; an unloaded record, a room already
// owned, a low level or too little cash all give false and change nothing in the record.
bool ManagerRoomManager::OnPurchaseManagerRoom() {
  if (!managerRoomSaveableData || IsPurchased()) return false;
  // Checked before the cash, so a player short of both is told about the level.
  if (CurrentPlayerLevel() < unlockLevel) {
    LogEvent("mrUnlkBfLev");
    if (UIController::instance)
      UIController::instance->EnablePopupNotification("Manager Room Will Unlock At Level " + std::to_string(unlockLevel), 2);
    return false;
  }
  // Cash equal to the price is enough.
  if (CurrentPlayerCash() < unlockPrice) {
    LogEvent("NoCshmR");
    if (UIController::instance) UIController::instance->EnableNoCashPanel();
    return false;
  }
  managerRoomSaveableData->isManagerRoomPurchased = true;
  if (lockParent) lockParent->SetActive(false);
  SetDoorTrigger(managerDoorTrigger, true);
  // The price goes to the UI and to the player data as separate negative changes, as the XP does
  // below; keep the amounts of each pair equal.
  if (UIController::instance) UIController::instance->UpdateCurrency(-unlockPrice);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-unlockPrice);
  ShowInstruction("Manager Room Unlocked!");
  LogEvent("manageroomunlocked");
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(50);
  if (UIController::instance) UIController::instance->UpdateXP(50);
  return true;
}

// ---- the listings ----

std::vector<Account> ManagerRoomManager::ReadPage(bool isLoanList) const {
  BankDataBase* db = BankDataBase::instance;
  // Without a database the page is empty, which the callers treat like a page with no rows.
  if (!db) return {};
  return isLoanList ? db->ReadLoanOnlyAccounts(offset, pageSize) : db->ReadAccounts(offset, pageSize);
}

void ManagerRoomManager::ShowFirst(bool isLoanList) {
  offset = 0;
  ShowPage(ReadPage(isLoanList), isLoanList);
}

void ManagerRoomManager::ShowNext(bool isLoanList) {
  offset += pageSize;
  std::vector<Account> rows = ReadPage(isLoanList);
  if (rows.empty()) {
    // Steps back to the page that was showing and reads it again. With a page size of 10 and an
    // offset of 20, an empty page at 30 returns the offset to 20.
    offset = std::max(0, offset - pageSize);
    ShowInstruction("No More Records!");
    rows = ReadPage(isLoanList);
  }
  ShowPage(rows, isLoanList);
}

void ManagerRoomManager::ShowPrevious(bool isLoanList) {
  // Stops at 0, so going back from the first page just redraws it.
  offset = std::max(0, offset - pageSize);
  ShowPage(ReadPage(isLoanList), isLoanList);
}

void ManagerRoomManager::ShowPage(const std::vector<Account>& rows, bool isLoanList) {
  // The row references go before the rows themselves are destroyed, so none is left pointing at a
  // removed row.
  createdAccountsDetails.clear();
  // An empty page (an empty table or a failed read) clears the screen too, so no row is left
  // whose button would act on an account that page no longer lists.
  DestroyPreviousAccountData();
  if (!rows.empty()) CreateDataInAccountList(rows, isLoanList);
}

void ManagerRoomManager::DestroyChildren(engine::GameObject* container) {
  if (!container) return;
  engine::Transform& parent = container->transform();
  // Runs from the last child down, so the remaining indexes hold even if a child leaves its parent
  // at once.
  for (int i = parent.childCount() - 1; i >= 0; --i) engine::Engine::Get().Destroy(parent.GetChild(i)->gameObject());
}

// Empties both containers whichever listing comes next, so rows of the other one do not linger.
void ManagerRoomManager::DestroyPreviousAccountData() {
  DestroyChildren(accountsConententParent);
  DestroyChildren(loanaccountsConententParent);
}

void ManagerRoomManager::CreateDataInAccountList(const std::vector<Account>& rows, bool isLoanList) {
  const engine::TemplateRef& rowTemplate = isLoanList ? accountsloanDataTemplate : accountsDataTemplate;
  engine::GameObject* container = isLoanList ? loanaccountsConententParent : accountsConententParent;
  // ShowPage has already cleared the screen, so a missing template or container leaves it empty,
  // with a warning in the log.
  if (!container || rowTemplate.name.empty()) {
    engine::log::Warning("Manager computer has no row template or container for its listing");
    return;
  }
  for (const Account& account : rows) {
    engine::GameObject* row = engine::Engine::Get().Instantiate(rowTemplate.name, &container->transform());
    if (!row) continue;
    // Taken from the list's size, not from a loop counter: a row that failed to instantiate is
    // skipped without shifting the indexes of those after it.
    const int rowIndex = static_cast<int>(createdAccountsDetails.size());
    createdAccountsDetails.emplace_back(row);
    // Keeps the row's own x and y, but flattens z.
    row->transform().localPosition = {row->transform().localPosition->x, row->transform().localPosition->y, 0};
    row->transform().localScale = {1, 1, 1};
    SetRowText(row, 0, std::to_string(account.rowNo));
    SetRowText(row, 1, account.accountId);
    SetRowText(row, 2, account.Name.value_or(""));
    SetRowText(row, 3, account.gender.value_or(""));
    SetRowText(row, 4, "$" + std::to_string(account.amount));
    SetRowText(row, 5, "$" + std::to_string(account.loan));
    if (isLoanList) {
      // Loan rows end here, so no block button is wired for them.
      SetRowText(row, 6, account.loan <= 0 ? "No Loan" : "Approved");
      continue;
    }
    if (engine::Text* label = ButtonLabel(row)) label->text = account.blocked == 1 ? "Unblock" : "Block";
    if (engine::GameObject* button = RowChild(row, 6))
      if (auto* b = button->GetComponent<engine::Button>()) {
        // Drops handlers already on the button, so a tap runs just the one added below.
        b->onClick.Clear();
        // Copied into the handler because account refers to a page of rows that does not outlive
        // the listing call.
        const std::string id = account.accountId;
        b->onClick.Subscribe(this, [this, rowIndex, id] { BlockOrUnBlock(rowIndex, id); });
      }
  }
}

void ManagerRoomManager::BlockOrUnBlock(int rowId, const std::string& accountId) {
  // The list may have been cleared since the button was wired, so the index is checked again.
  if (rowId < 0 || rowId >= static_cast<int>(createdAccountsDetails.size())) return;
  engine::Text* label = ButtonLabel(createdAccountsDetails[static_cast<size_t>(rowId)]);
  if (!label) return;
  // The label names the action a tap will take, so it also decides the direction; any other text
  // is ignored.
  const bool block = label->text == "Block";
  if (!block && label->text != "Unblock") return;
  // The label follows the database: a write that changed nothing leaves it as it was.
  if (!BankDataBase::instance || !BankDataBase::instance->SetBlockedByAccountId(accountId, block)) {
    ShowInstruction(block ? "Could Not Block The Account!" : "Could Not Unblock The Account!");
    return;
  }
  // After a successful block the button offers the opposite action.
  label->text = block ? "Unblock" : "Block";
}

void ManagerRoomManager::OnClosingAccountOption() {
  // The offset is shared, so resetting it also sends the loan listing back to its first page.
  offset = 0;
  createdAccountsDetails.clear();
  DestroyChildren(accountsConententParent);
}

}  // namespace game
