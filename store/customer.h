// Customer: a guest of the motel office. It walks from its car to the office and waits there; the
// player taps it to open the room request panel; sent to its room it stays `StayTime` seconds, pays
// the rent, walks back to the car (which then leaves) and is removed.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "premises/interactable_objects.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

enum class CustomerState { Walking = 0, Queue = 1, WaitingInOffice = 2, InRoom = 3, ReadyToGoBack = 4 };

class Customer : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr float kOfficeReach = 1;
  static constexpr float kCarReach = 0.2f;
  static constexpr float kNextCarDelay = 5;
  static constexpr const char* kHoverName = "Customer";
  static constexpr const char* kHandsFull = "Through Item";
  static constexpr const char* kReachingOffice = "Customer Reaching in office";
  static constexpr const char* kRentCollected = "$ Room Rent Collected";

  std::vector<engine::Ref<engine::GameObject>> officePosition;
  engine::Ref<engine::GameObject> roomPosition;
  CustomerState state = CustomerState::Walking;
  engine::Ref<engine::GameObject> lastNodePosition;
  int StayTime = 30;
  int RoomRent = 100;
  std::shared_ptr<engine::AudioClip> cashSound;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  void InitilizeCustomer();
  // The waiting guest takes its room: ignored in any other state, so a second press sends nobody twice.
  void GoCustomerInAssignedRoom();
  void OnPressTakeRoom();
  // The waiting guest is turned away: it walks back to its car and the next car is requested.
  void OnDeclineRoom();

  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

 private:
  engine::Routine StayRoutine();
  engine::Routine RequestNextCar();
  void WalkTo(engine::GameObject* point);
  float FlatDistanceTo(const engine::GameObject* point) const;
  void GoBackToCar();

  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::NavMeshAgent> agent_;
  bool discussed_ = false;
};

}  // namespace game
