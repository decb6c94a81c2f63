// The hiring tab: department buttons and entries, the confirmation with its days and price, and the
// hire for cash with its checks in order.
#include "ui/hiring_staff_ui_manager.h"

#include <cmath>
#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/localized_words.h"
#include "core/player_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "staff/employee_manager.h"
#include "ui/dept_tab_widgets.h"
#include "ui/employee_display_button.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Builds a button and a panel of employee entries for each department of the EmployeeManager, then
// runs the hire for cash in the selected department. OnpurchaseEmployee opens the confirmation and
// stores the employee's index and price, OnChangeHiringPeriod alters the days, and
// OnConfirmPurchase reads those fields with curDeptId, makes its checks, spawns the employee and
// takes the cash. Everything is matched by position: deptRefs follows the order of the registry's
// departments, and an employee is known by the index in avlEmployees.
HiringStaffUIManager* HiringStaffUIManager::instance = nullptr;
REGISTER_COMPONENT(HiringStaffUIManager);

namespace {
// Without player data the level counts as 0, so a department that asks for level 1 or more stays
// locked.
int PlayerLevel() {
  const PlayerData* p = CurrentPlayer();
  return p ? p->playerLevel : 0;
}
bool NeedsOpenBank(EmployeeType type) {
  return type == EmployeeType::ServiceOfficer || type == EmployeeType::CashierOfficer ||
         type == EmployeeType::OperationsOfficer || type == EmployeeType::Teller;
}
}  // namespace

// Writes the shortest digits that read back as the same float, so 0.1f gives "0.1" and not its
// long binary expansion.
std::string HiringFloatText(float value) { return fmt::format("{}", value); }

void HiringStaffUIManager::ReadFields(engine::FieldReader& f) {
  ReadDeptTabFields(f);
  f("responsePanel", responsePanel)("responseText", responseText)("hiringConfirmPanel", hiringConfirmPanel);
  f("workerTypeHeading", workerTypeHeading)("hiringPeriodText", hiringPeriodText)("hiringPriceText", hiringPriceText);
}

void HiringStaffUIManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void HiringStaffUIManager::InitializeTab() {
  // The build runs once, since a second pass would instantiate the entries again beside the first
  // ones.
  if (built_) return;
  built_ = true;
  hiringConfirmPanel.SetShown(false);
  responsePanel.SetShown(false);
  // The tab publishes itself as it is built, so code that goes through instance must allow for
  // null before then.
  instance = this;
  deptRefs.clear();
  const EmployeeManager* registry = EmployeeManager::Instance;
  if (!registry) return;
  for (size_t k = 0; k < registry->departments.size(); ++k) {
    const Departments& dept = registry->departments[k];
    DeptReferences ref = MakeDept(k, "Hiring", dept.deptName, dept.deptEmployeeType);
    ref.reqLevel = dept.reqLevel;
    // Child 1 of a department button is taken to be its lock. It shows while the player is below
    // reqLevel: at level 3, a department of level 5 is locked and one of level 3 is open.
    if (engine::GameObject* lock = ChildAt(ref.deptBtn, 1)) lock->SetActive(PlayerLevel() < dept.reqLevel);
    if (engine::GameObject* entries = DeptPanelEntries(ref.deptContainerPanel); entries && empBtnRef)
      for (size_t p = 0; p < dept.avlEmployees.size(); ++p) {
        engine::GameObject* entry = engine::Instantiate(empBtnRef.name, &entries->transform());
        if (!entry) continue;
        entry->name = "HireEntry_" + std::to_string(k) + "_" + std::to_string(p);
        // The position p is the index by which OnpurchaseEmployee and OnConfirmPurchase look a
        // person up in avlEmployees.
        if (auto* button = entry->GetComponent<EmployeeDisplayButton>())
          button->SetItemUI(dept.avlEmployees[p], static_cast<int>(p), dept.reqLevel);
      }
    ShowDeptPanelCount(ref.deptContainerPanel, static_cast<int>(dept.avlEmployees.size()));
    if (ref.deptContainerPanel) ref.deptContainerPanel->SetActive(false);
    // Added even when the department got no entries, so that a position in deptRefs remains the
    // department's index in the registry.
    deptRefs.push_back(ref);
  }
}

// Reads the panel's present children, not a stored list. A bad index or a panel without entries
// gives an empty result, and children without an EmployeeDisplayButton are left out, so positions
// in the result need not match child indexes.
std::vector<EmployeeDisplayButton*> HiringStaffUIManager::EntriesOf(int _deptIndex) const {
  std::vector<EmployeeDisplayButton*> out;
  if (_deptIndex < 0 || _deptIndex >= static_cast<int>(deptRefs.size())) return out;
  engine::GameObject* entries = DeptPanelEntries(deptRefs[static_cast<size_t>(_deptIndex)].deptContainerPanel.get());
  if (!entries) return out;
  for (int i = 0; i < entries->transform().childCount(); ++i)
    if (auto* b = entries->transform().GetChild(i)->gameObject()->GetComponent<EmployeeDisplayButton>()) out.push_back(b);
  return out;
}

void HiringStaffUIManager::RefreshEntryLocks(int _deptIndex) {
  for (EmployeeDisplayButton* b : EntriesOf(_deptIndex)) b->UpdateItemUI();
}

// InitializeTab sets the department locks for the level at that moment; this sets them again for
// the current level from the stored reqLevel.
void HiringStaffUIManager::SetMangementTabBtns() {
  EnsureBuilt();
  for (const DeptReferences& ref : deptRefs)
    if (engine::GameObject* lock = ChildAt(ref.deptBtn.get(), 1)) lock->SetActive(PlayerLevel() < ref.reqLevel);
}

void HiringStaffUIManager::OnSelectBtn(int _index) {
  EnsureBuilt();
  // Pressing the department already selected refreshes its entries and leaves an open confirmation
  // or response in place.
  if (_index == curDeptId) {
    RefreshEntryLocks(_index);
    return;
  }
  if (!ShowDept(_index)) return;
  hiringConfirmPanel.SetShown(false);
  responsePanel.SetShown(false);
  RefreshEntryLocks(_index);
}

void HiringStaffUIManager::OnSetPanelBtns() {
  if (curDeptId >= 0 && curDeptId < static_cast<int>(deptRefs.size())) RefreshEntryLocks(curDeptId);
}

void HiringStaffUIManager::ResetPopUpPanels() {
  EnsureBuilt();
  hiringConfirmPanel.SetShown(false);
  responsePanel.SetShown(false);
}

void HiringStaffUIManager::ShowPriceAndPeriod() {
  hiringPeriodText.SetText(HiringFloatText(hiringPeriod));
  // Shows the price of one day times the days: 150.5 for 3 days reads "451.5". The fraction is
  // shown here but dropped from the charge in OnConfirmPurchase.
  hiringPriceText.SetText(HiringFloatText(hiringPrice * hiringPeriod));
}

void HiringStaffUIManager::OnpurchaseEmployee(int _index) {
  PlayButtonSound();
  // Back to one day at each opening, so the days chosen for one employee do not carry over to the
  // next.
  hiringPeriod = 1;
  purchasingEmployeeId = _index;
  hiringConfirmPanel.SetShown(true);
  const EmployeeManager* registry = EmployeeManager::Instance;
  const Departments* dept = registry ? registry->Department(curDeptId) : nullptr;
  workerTypeHeading.SetText(dept ? EmployeeTypeTitle(dept->deptEmployeeType) : "");
  // The index is tested before it is used. A missing department or a bad index gives a price of 0,
  // and OnConfirmPurchase repeats the test before it hires.
  hiringPrice = dept && _index >= 0 && _index < static_cast<int>(dept->avlEmployees.size())
                    ? dept->avlEmployees[static_cast<size_t>(_index)].FirstPrice()
                    : 0.f;
  ShowPriceAndPeriod();
}

void HiringStaffUIManager::OnChangeHiringPeriod(float _val) {
  PlayButtonSound();
  hiringPeriod += _val;
  // One day is the least: a step of -1 from 1 gives 0 and is put back to 1. There is no upper
  // limit here.
  if (hiringPeriod < 1) hiringPeriod = 1;
  ShowPriceAndPeriod();
}

void HiringStaffUIManager::Respond(const std::string& text) {
  responsePanel.SetShown(true);
  responseText.SetText(text);
}

void HiringStaffUIManager::OnConfirmPurchase() {
  PlayButtonSound();
  EmployeeManager* registry = EmployeeManager::Instance;
  const Departments* dept = registry ? registry->Department(curDeptId) : nullptr;
  if (!dept || purchasingEmployeeId < 0 || purchasingEmployeeId >= static_cast<int>(dept->avlEmployees.size())) return;
  const EmployeeData& person = dept->avlEmployees[static_cast<size_t>(purchasingEmployeeId)];
  const std::string ids = fmt::format("{}_{}", curDeptId, purchasingEmployeeId);

  const GameController* game = GameController::instance;
  const bool bankOpen = game && game->gameData && game->gameData->bankOpenStatus;
  // Comes before the cash, workplace and level checks, and leaves the confirmation open, whereas
  // the cash refusal closes it.
  if (NeedsOpenBank(dept->deptEmployeeType) && !bankOpen) {
    ShowInstruction(ComposeText("Open Bank To Hire {0}", {EmployeeTypeName(dept->deptEmployeeType)}));
    LogEvent("HirTryBfbnkOpn");
    return;
  }
  // The check and the charge use the same whole amount: the fraction of a price is never paid.
  const int charge = static_cast<int>(std::trunc(hiringPeriod * hiringPrice));
  const PlayerData* player = CurrentPlayer();
  if (!player || charge > player->playerCash) {
    LogEvent("NoCshEmp_" + ids);
    if (HudMessages::instance) HudMessages::instance->EnableNoCashPanel();
    hiringConfirmPanel.SetShown(false);
    return;
  }
  // The workplace found here is handed to SpawnNewEmployee below; -1 means there is none to give.
  const int place = registry->GetWorkplaceIndex(curDeptId);
  responsePanel.SetShown(true);
  if (place == -1) {
    Respond("You do not have any counter for additional Employees!");
    LogEvent("NoCntrEmp_" + ids);
    return;
  }
  if (player->playerLevel < person.unlockLevel) {
    LogEvent("EmpUnlkBfLev_" + ids);
    Respond(fmt::format("Need Level {} to Unlock", person.unlockLevel));
    return;
  }
  Respond("Employee Hired Successfully!");
  // Spawning and paying come after the last check, so each refusal above returns with no employee
  // added and no cash taken.
  registry->SpawnNewEmployee(curDeptId, purchasingEmployeeId, place, hiringPeriod);
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-charge);
  // UpdateCurrency only animates the change, so it must get the same signed amount as UpdateCash:
  // a charge of 451 shows as "-$451".
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(-charge);
  hiringConfirmPanel.SetShown(false);
  LogEvent(fmt::format("Cshr_{}_Hrd", ids));
}

void HiringStaffUIManager::OnCloseConfirmPanel() {
  PlayButtonSound();
  hiringConfirmPanel.SetShown(false);
}

void HiringStaffUIManager::CloseResponsePanel() {
  PlayButtonSound();
  responsePanel.SetShown(false);
}

}  // namespace game
