// CustomerMovement: a motel guest. Out of its car it walks to its reception queue spot, moves up as
// the queue does, waits at the counter for a room or a decline, walks to its room and stays, and
// at the end walks back to its car, which then drives off.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "premises/interactable_objects.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Vehicle;

class CustomerMovement : public engine::Behaviour, public InteractableObjects {
 public:
  enum class CustomerStatus { Idle = 0, MovingToCounter = 1, InQueue = 2, AtCounter = 3, MovingToRoom = 4, InRoom = 5, Leaving = 6 };
  static constexpr float kQueueReach = 0.1f;
  static constexpr float kCarReach = 0.5f;
  static constexpr float kRoomReach = 0.3f;
  static constexpr float kStartDelay = 1;
  static constexpr float kKeyTime = 3.1f;
  static constexpr float kQueueMoveDelay = 1;
  static constexpr float kRemoveDelay = 1;
  static constexpr float kStuckSeconds = 3;
  static constexpr float kProgressStep = 0.1f;

  // Authored.
  std::string customerName = "Customer";
  float customerSpeed = 2;
  std::vector<engine::Ref<engine::GameObject>> roamPoints;
  int checkInXP = 10;

  // Run time.
  engine::Ref<Vehicle> customerVehicle;
  engine::Ref<engine::GameObject> targetPoint;
  int traverseCount = 0;
  CustomerStatus customerStatus = CustomerStatus::Idle;
  int queueIndex = 0;
  bool isLeavningArea = false;
  bool customerReachedToQueue = false;
  int roomNumber = -1;  // the room given, numbered from 1; -1 before
  bool walking = false;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override { TurnOffOutline(); }
  void Update() override;

  // Out of `car` at its door, holding queue spot `spot`: it starts walking there a second later.
  void SpawnNewCustomer(Vehicle* car, int spot, engine::GameObject* spotPoint);
  // Put back beside its parked car: it stands at `standingPoint`, then walks once to a room point.
  void SpawnSavedCustomer(Vehicle* car, engine::GameObject* standingPoint,
                          std::vector<engine::Ref<engine::GameObject>> _roamPoints, bool isOnTopFloor);
  // The queue moved: the guest holds spot `index` now and walks there unless it has other business.
  void UpdateQueueSpot(int index, engine::GameObject* spot);

  engine::Routine OnRoomAssigned();
  void OnRejectRoomRequest();
  void OnRejectRoomRequestReceptionist() { OnRejectRoomRequest(); }
  void OnLeavingArea(int room);

  void OnHoverItems() override;
  void OnInteract() override {}
  void TurnOffOutline() override;

 private:
  void TakeAgentAndAnimator();
  void SetMove(bool move);
  void WalkTo(engine::GameObject* target);
  void StopWalking();
  void Step();
  bool Reached(float distance) const;
  void OnReachedQueue();
  void OnReachedRoom();
  void OnReachedCar();
  engine::Routine StartWalkingToQueue();
  engine::Routine RoamOnce();
  engine::Routine StayInRoom();

  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Ref<engine::Animator> anim_;
  bool onMesh_ = false;  // the walk follows the navigation mesh; else a straight line
  engine::Vec3 lastProgress_{0, 0, 0};
  float stuckFor_ = 0;
};

}  // namespace game
