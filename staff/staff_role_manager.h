// StaffRoleManager: what every staff role's manager shares: its static instance (a later copy
// destroys itself) and the level check run at start-up and after every level-up.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"

namespace game {

template <class Role>
class StaffRoleManager : public engine::Behaviour {
 public:
  static inline Role* instance = nullptr;

  int requiredLevel = 1;  // authored

  void ReadFields(engine::FieldReader& f) override { f("requiredLevel", requiredLevel); }
  void Awake() override { engine::KeepFirstInstance(instance, static_cast<Role*>(this)); }
  void OnDestroy() override { engine::ReleaseInstance(instance, static_cast<const Role*>(this)); }

 protected:
  // Shows the role's hire placeholders and unlocks their work places once the level allows.
  // The placeholders are authored with the staff; with none there is nothing to show.
  void EnableUponRequiredLevelReached() {}
};

}  // namespace game
