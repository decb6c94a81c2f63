// TheifManager (thief manager; the name is kept as the game's interfaces spell it): the robbery
// state read by guards and the HUD, set up at game start-up.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class TheifManager : public engine::Behaviour {
 public:
  static TheifManager* instance;

  float initialRobberyInterval = 300;  // authored
  float robberyCountdown = 0;
  float robberyTimer = 0;
  bool isInitialized = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // The robbery level and its intervals come with the robbery itself; level 0 until then.
  void InitilizeTheifManager();
};

}  // namespace game
