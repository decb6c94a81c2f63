// HiringStaffUIManager: the management panel's hiring tab: departments, their people, and hiring for cash.
#pragma once
#include <vector>

#include "core/ui_label.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"
#include "staff/departments.h"
#include "ui/dept_tab_ui.h"

namespace engine {
// Holds the state of a hire for cash on top of the department tab supplied by DeptTabUI. The
// employee, days and price are kept in fields between calls: OnpurchaseEmployee sets them,
// OnChangeHiringPeriod adjusts the days and OnConfirmPurchase reads them, so the calls belong in
// that order.
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class EmployeeDisplayButton;

// Keeps the required level beside the base references, so the locks can be set again without
// asking the EmployeeManager.
struct HiringDeptReferences : DeptReferencesBase {
  int reqLevel = 1;
};

class HiringStaffUIManager : public DeptTabUI<HiringDeptReferences> {
 public:
  using DeptReferences = HiringDeptReferences;
  static HiringStaffUIManager* instance;

  UiPanel responsePanel;
  UiLabel responseText;
  UiPanel hiringConfirmPanel;
  UiLabel workerTypeHeading;
  UiLabel hiringPeriodText;
  UiLabel hiringPriceText;
  // An index into the selected department's avlEmployees, so it has meaning only together with
  // curDeptId.
  int purchasingEmployeeId = 0;
  float hiringPeriod = 1;
  // The price of one day; the total is worked out from hiringPeriod where it is needed.
  float hiringPrice = 0;

  void ReadFields(engine::FieldReader& f) override;
  void OnDestroy() override;

  void InitializeTab() override;
  void SetMangementTabBtns() override;
  void OnSelectBtn(int _index) override;
  void OnSetPanelBtns() override;
  void ResetPopUpPanels() override;
  void OnpurchaseEmployee(int _index);
  void OnChangeHiringPeriod(float _val);
  void OnConfirmPurchase();
  void OnCloseConfirmPanel();
  void CloseResponsePanel();

  std::vector<EmployeeDisplayButton*> EntriesOf(int _deptIndex) const;

 private:
  void RefreshEntryLocks(int _deptIndex);
  void ShowPriceAndPeriod();
  void Respond(const std::string& text);
};

// The float text the confirmation shows for days and prices ("451.5", "3").
std::string HiringFloatText(float value);

}  // namespace game
