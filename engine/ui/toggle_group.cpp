// ToggleGroup membership is read from the toggles that name the group.
#include "engine/ui/toggle_group.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/ui/toggle.h"

namespace engine {

REGISTER_COMPONENT(ToggleGroup);

void ToggleGroup::ReadFields(FieldReader& f) { f("allowSwitchOff", allowSwitchOff); }

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> out;
  for (Toggle* t : FindObjectsOfType<Toggle>(true))
    if (t->group.get() == this) out.push_back(t);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Members())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& on) {
  for (Toggle* t : Members())
    if (t != &on) t->SetIsOn(false);
}

void ToggleGroup::SetAllTogglesOff() {
  // SetIsOn ignores allowSwitchOff; only a press is held back by it.
  for (Toggle* t : Members()) t->SetIsOn(false);
}

}  // namespace engine
