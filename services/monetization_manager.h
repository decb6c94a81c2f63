// MonetizationManager: the rewarded props of the game scene: the delivery drone flying reward boxes
// along authored paths once the player has spent 500, three deliveries a cycle; and the
// hoverboards' hiding while one is ridden and their respawn countdown after every dismount.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"

namespace engine {
class Transform;
}

namespace game {

class MonetizationManager : public engine::Behaviour {
 public:
  static MonetizationManager* instance;
  static constexpr int kDeliveriesPerCycle = 3;
  static constexpr float kNextDeliverySeconds = 40;

  // One authored flight path: the first point is where the drone appears, the last where it drops.
  struct DroneWavePoints {
    std::vector<engine::Ref<engine::GameObject>> wavepoints;
    bool isPathUsed = false;
    void ReadFields(engine::FieldReader& f) { f("wavepoints", wavepoints); }
  };

  std::vector<engine::Ref<engine::GameObject>> hoverboardlist;
  float reSpawnTimerVehicle = 0;         // the countdown in progress, seconds
  float reSpawnTimerVehicleInitial = 0;  // the long cooldown after three rentals
  bool startResponeVehicleTimer = false;
  int totalHoverBoardsAdsWatched = 0;
  int totalMoneyBoxesAdsWatched = 0;  // boxes opened in this cycle
  engine::Ref<engine::GameObject> deliveryDrone;
  std::vector<DroneWavePoints> droneSpawnPoints;
  int totalDroneArrived = 0;  // deliveries completed in this cycle
  int moneyItemToSpawn = 0;   // 0 briefcase, 1 safe
  engine::TemplateRef briefcase, safe;
  bool startResponeDroneTimer = false;
  float reSpawnDroneTimer = 0;         // the drone countdown in progress, seconds
  float reSpawnDroneTimerInitial = 0;  // the long cooldown between cycles

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // One delivery, 1 s from now, along a free path. A request while a delivery is under way is
  // dropped: there is one drone, and a second flight would tear it off its path.
  void StartDroneDelivery();
  // Drops the current delivery's box at the point; it falls until it lands.
  void SpawnMoneyBox(engine::Transform& spawnPoint);
  // The third box of a cycle is open: every path is free again after the long cooldown.
  void ResetDroneMechanism();
  // The drone is back from a delivery.
  void StartNextDroneDeliveryTimer();
  void CheckForDronCoolDown();
  bool DeliveryUnderWay() const;

  void DisableAllVehicle();
  void StartResponeTimer();
  void EnableAllVehicle();
  void EnableAllVehicle(bool status, float time);
  void EnableOutLine();
  // Called by the game scene's start-up: keeps the authored countdowns as the long cooldowns and
  // resumes the deliveries of a player who reached the spending mark before this scene.
  void InitilizeMonetizationManager();
  void SpawnVehicle() { totalHoverBoardsAdsWatched = 0; }

 private:
  engine::Routine DroneDelivery();
  engine::Routine IgnoreBoxForPlayer(engine::Ref<engine::GameObject> box);
  engine::Routine ShowAllVehicleLater(bool status, float time);
  void UpdateDroneCountdown(float dt);
  void UpdateVehicleCountdown(float dt);
  // A draw in [0, count) from the deliveries' own sequence.
  int Draw(int count);
  bool deliveryPending_ = false;
};

}  // namespace game
