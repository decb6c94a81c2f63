// PlayervehicleInteraction: the vehicle rider on the player rig — mounting the trolley onto its
// anchor or the hoverboard under the feet, the timed ride's clock, the exit button and the dismount.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/player_vechicle.h"
#include "premises/vehicle_type.h"

namespace engine {
// Holds the state of one ride at a time for the player rig. An entry method fills in the ridden
// vehicle, its type and, for a timed ride, the clock; Update runs that clock down, and a dismount
// clears the vehicle. Other code reaches the rider through the static instance and asks about the
// ride with the IsRiding queries.
class AudioSource;
}

namespace game {

class TrolleyCollision;

class PlayervehicleInteraction : public engine::Behaviour {
 public:
  static PlayervehicleInteraction* instance;

  engine::Ref<engine::GameObject> hoverBoard;
  engine::Ref<engine::GameObject> tolleyActive;
  engine::Ref<engine::GameObject> trollyParent;
  // Null on foot; IsRiding rests on this alone.
  engine::Ref<PlayerVechicle> ridingVehicle;
  std::shared_ptr<engine::AudioClip> hoverbaordSound;
  std::shared_ptr<engine::AudioClip> trollySound;
  game::VehicleType VehicleType = game::VehicleType::Walk;
  std::shared_ptr<engine::AudioClip> currentClip;
  engine::Ref<engine::AudioSource> audioSource;
  // Not reset by a dismount, so it tells what is ridden only while ridingVehicle is set.
  PlayerVechicle::VechicleType VechicleType = PlayerVechicle::VechicleType::Walk;
  float acquireTime = 0;  // seconds left of the timed ride
  bool startTimer = false;
  int ridingVehicleIndex = -1;
  // Set by the hoverboard mount; the clock runs only when startTimer is set as well.
  bool isTimeBasedVehicle = false;
  engine::Ref<TrolleyCollision> trolleyCollision;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void EnterVechicle(float speed, PlayerVechicle::VechicleType type, float acquireDays, int spawnedIndex,
                     PlayerVechicle* vehicle);
  void EnterVechicleAgain(float speed, PlayerVechicle::VechicleType type, int spawnedIndex, PlayerVechicle* vehicle);
  void OnExitVehicle();
  // Dismounts at once, without the trolley check that OnExitVehicle makes.
  void ExitVehicle();
  bool IsRiding() const { return static_cast<bool>(ridingVehicle); }
  PlayerVechicle* GetRidingVehicle() const { return ridingVehicle.get(); }
  bool IsRidingTrolley() const;
  void SetAndStartVehicleAcquiringTime(float acquireDays);
  // Applies the speed after a delay, not at the call.
  void EnableSpeedyMovement(float vehicleSpeed);
  void MountHoverBoard();
  void StopJumpForHoverBoard();

 private:
  void Mount(float speed, PlayerVechicle::VechicleType type, int spawnedIndex, PlayerVechicle* vehicle);
  void MountTrolley(float speed, PlayerVechicle* vehicle);
  void MountBoard(float speed);
};

}  // namespace game
