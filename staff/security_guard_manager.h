// SecurityGuardManager: shows the guards' hire placeholders once the player's level allows.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class SecurityGuardManager : public engine::Behaviour {
 public:
  static SecurityGuardManager* instance;

  void Awake() override;
  void OnDestroy() override;

  // After 1 s, shows the hire placeholders when the level reaches the first one's unlock level.
  void EnableSecurityGuardsRV();

 private:
  engine::Routine ShowPlaceholdersWhenUnlocked();
};

}  // namespace game
