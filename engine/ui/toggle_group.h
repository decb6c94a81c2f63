// ToggleGroup: at most one of its toggles is on; without allowSwitchOff, exactly one stays on.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  void ReadFields(FieldReader& f) override;
  // The group's toggles that are on.
  std::vector<Toggle*> ActiveToggles() const;
  // Called by a member that turned on: the others turn off.
  void NotifyToggleOn(Toggle& on);
  void SetAllTogglesOff();

 private:
  std::vector<Toggle*> Members() const;
};

}  // namespace engine
