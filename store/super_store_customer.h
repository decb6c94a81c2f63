// SuperStoreCustomer: a supermarket shopper. It walks to the rack of each wished product with a
// pause before every leg, then to its queue spot, moves up as the queue does, hands its list to the
// till at the front, pays after a correct checkout and walks back out where it came in.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "store/super_store_savable_data.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

enum class CustomerStatus { Idle = 0, MovingToCounter = 1, InQueue = 2, AtCounter = 3, Leaving = 4, MovingIn = 5 };

class SuperStoreCustomer : public engine::Behaviour {
 public:
  static constexpr float kLegPause = 1.5f;
  static constexpr float kArrive = 0.25f;
  static constexpr float kLeaveArrive = 0.2f;

  float customerSpeed = 2.5f;
  engine::Ref<engine::GameObject> paymentCard;
  engine::Ref<engine::GameObject> paymentCash;
  engine::Ref<engine::GameObject> customerShoppingBag;
  std::vector<SharedStoreItem> customerWishList;
  engine::Ref<engine::GameObject> customerFinishPoint;
  engine::Ref<engine::GameObject> targetPoint;
  int rackTraverseCount = -1;
  CustomerStatus customerStatus = CustomerStatus::Idle;
  int queueIndex = 0;
  bool customerReachedToQueue = false;
  int checkOutXP = 3;
  int counterIndex = 0;
  bool moving = false;
  engine::Ref<engine::NavMeshAgent> agent;  // its own; without one, or off the mesh, it walks straight
  std::shared_ptr<engine::AudioClip> satisfactionSoundSound, wrongCheckoutSound;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  void SpawnNewCustomer(int _counterIndex, int _queueIndex, engine::GameObject* spawnPoint, std::vector<SharedStoreItem> wishes);
  void UpdateEnqueueCustomerTarget(int _queueIndex, engine::GameObject* spot);
  void UpdateAnimation(bool enable);
  void OnLeavingArea(bool isCashier);
  void OnWrongCheckout();
  // The agent type of the navigation settings at `index` (-1 outside them, logged).
  static int GetAgentId(int index);
  // ⌊Σ selling prices⌋ of the wish list.
  int Payment() const;

 private:
  engine::Routine MoveToRack();
  engine::GameObject* QueueSpot() const;
  void WalkTo(engine::GameObject* target, CustomerStatus status);
  // One frame of the walk toward `targetPoint`: along the agent's path, and straight on for what the
  // path leaves (a point off the mesh, such as one on a rack's front edge).
  void Step();
  void StopAgent();
  bool Near(float distance) const;
  void OnReachedQueue();
};

}  // namespace game
