// A hiring-tab entry: its texts from the person's data, its lock image, and its hire button.
#include "ui/employee_display_button.h"

#include <cmath>
#include <fmt/format.h>

#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/hiring_staff_ui_manager.h"

namespace game {

// Fills a hiring entry from an employee's data and passes a press on to the hiring tab by index.
// SetItemUI must come first: it stores the required level that UpdateItemUI compares with the
// player's, and the index that the press sends. UpdateItemUI reads the level afresh, so it can be
// called alone to refresh the lock.
REGISTER_COMPONENT(EmployeeDisplayButton);

void EmployeeDisplayButton::ReadFields(engine::FieldReader& f) {
  f("empTypeTxt", empTypeTxt)("empDescTxt", empDescTxt)("responseTimeTxt", responseTimeTxt)("tagTxt", tagTxt);
  f("lockLevTxt", lockLevTxt)("priceTxt", priceTxt)("tagImg", tagImg)("displayImg", displayImg)("lockImg", lockImg);
  f("actionButton", actionButton);
}

void EmployeeDisplayButton::SetItemUI(const EmployeeData& _emp, int _empIndex, int _reqLevel) {
  empIndex = _empIndex;
  reqLevel = _reqLevel;
  if (empTypeTxt) empTypeTxt->text = EmployeeTypeTitle(_emp.employeeType);
  if (empDescTxt) empDescTxt->text = _emp.empDescription;
  if (responseTimeTxt) responseTimeTxt->text = fmt::format("Response Time: {}s", _emp.servingTime);
  if (tagTxt) tagTxt->text = _emp.employeeTag;
  if (lockLevTxt) lockLevTxt->text = fmt::format("Unlocks At Level {}", _reqLevel);
  // The price is cut, not rounded: 99.9 shows as 99.
  if (priceTxt) priceTxt->text = std::to_string(static_cast<long long>(std::trunc(_emp.FirstPrice())));
  if (tagImg) tagImg->sprite = _emp.tagSprite;
  if (displayImg) displayImg->sprite = _emp.displayImg;
  UpdateItemUI();
  if (auto* b = actionButton ? actionButton->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { OnActionPressed(); });
}

void EmployeeDisplayButton::UpdateItemUI() {
  const PlayerData* player = CurrentPlayer();
  // Without a player record the level counts as 0, so an entry requiring level 1 shows as locked.
  // Reaching the level is enough: level 5 opens an entry requiring 5.
  const bool locked = (player ? player->playerLevel : 0) < reqLevel;
  if (lockImg) lockImg->SetActive(locked);
  // The level to reach means nothing once it is reached.
  if (lockLevTxt) lockLevTxt->gameObject()->SetActive(locked);
}

void EmployeeDisplayButton::OnActionPressed() {
  // With no hiring tab alive the press does nothing.
  if (HiringStaffUIManager::instance) HiringStaffUIManager::instance->OnpurchaseEmployee(empIndex);
}

}  // namespace game
