// MonetizationManager: the rewarded props of the game scene; here the hoverboards' hiding while one
// is ridden and their respawn countdown after every dismount.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class MonetizationManager : public engine::Behaviour {
 public:
  static MonetizationManager* instance;

  std::vector<engine::Ref<engine::GameObject>> hoverboardlist;
  float reSpawnTimerVehicle = 0;         // the countdown in progress, seconds
  float reSpawnTimerVehicleInitial = 0;  // the long cooldown after three rentals
  bool startResponeVehicleTimer = false;
  int totalHoverBoardsAdsWatched = 0;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void DisableAllVehicle();
  void StartResponeTimer();
  void EnableAllVehicle();
  void EnableOutLine();
  void InitilizeMonetizationManager();
  void SpawnVehicle() { totalHoverBoardsAdsWatched = 0; }
};

}  // namespace game
