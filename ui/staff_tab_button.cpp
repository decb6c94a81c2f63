// The staff tabs' authored buttons, dispatched by the operation's name.
#include "ui/staff_tab_button.h"

#include <functional>
#include <map>

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "ui/employees_ui_manager.h"
#include "ui/hiring_staff_ui_manager.h"

namespace game {

// Connects an authored button to one operation of the hiring or staff tab through a table from
// names to callables. ReadFields checks the authored name against that table, so an unknown one
// stops the load with an error instead of leaving a dead button. Awake subscribes Run, which looks
// the name up at each press.
REGISTER_COMPONENT(StaffTabButton);

namespace {
using Op = std::function<bool(float)>;
// Wraps a tab method without parameters as an Op and drops the float. The tab's instance is read
// when the Op runs, so the table can be built before the tab exists.
template <class Tab>
Op On(void (Tab::*fn)()) {
  return [fn](float) { return Tab::instance ? ((Tab::instance->*fn)(), true) : false; };
}
const std::map<std::string, Op>& Ops() {
  // Built on the first call, so a lookup does not depend on the order of static initialisation.
  static const std::map<std::string, Op> ops = {
      {"OnConfirmPurchase", On(&HiringStaffUIManager::OnConfirmPurchase)},
      {"OnCloseConfirmPanel", On(&HiringStaffUIManager::OnCloseConfirmPanel)},
      {"CloseResponsePanel", On(&HiringStaffUIManager::CloseResponsePanel)},
      {"OnChangeHiringPeriod",
       [](float v) { return HiringStaffUIManager::instance ? (HiringStaffUIManager::instance->OnChangeHiringPeriod(v), true) : false; }},
      {"OnConfirmFire", On(&EmployeesUIManager::OnConfirmFire)},
      {"OnCloseFirePanel", On(&EmployeesUIManager::OnCloseFirePanel)},
  };
  return ops;
}
}  // namespace

void StaffTabButton::ReadFields(engine::FieldReader& f) {
  f("action", action)("floatArg", floatArg);
  if (!IsKnownAction(action)) throw engine::LoadError(f.where() + ": no staff tab operation named '" + action + "'");
}

bool StaffTabButton::IsKnownAction(const std::string& name) { return Ops().count(name) > 0; }

void StaffTabButton::Awake() {
  if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { Run(); });
}

bool StaffTabButton::Run() const {
  auto it = Ops().find(action);
  return it != Ops().end() && it->second(floatArg);
}

}  // namespace game
