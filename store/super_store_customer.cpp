// The shopper's walk through the racks and the queue, and its payment.
#include "store/super_store_customer.h"

#include <cmath>
#include <string>

#include "core/game_events.h"
#include "core/nav_agent_types.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/decimal.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "store/cash_counter_manager.h"
#include "store/store_rack.h"
#include "store/store_random.h"
#include "store/super_store_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

REGISTER_COMPONENT(SuperStoreCustomer);

void SuperStoreCustomer::ReadFields(engine::FieldReader& f) {
  f("customerSpeed", customerSpeed)("paymentCard", paymentCard)("paymentCash", paymentCash);
  f("customerShoppingBag", customerShoppingBag)("checkOutXP", checkOutXP);
  engine::AudioClip::Read(f, "satisfactionSoundSound", satisfactionSoundSound);
  engine::AudioClip::Read(f, "wrongCheckoutSound", wrongCheckoutSound);
}

int SuperStoreCustomer::GetAgentId(int index) { return NavAgentTypeAt(index); }

void SuperStoreCustomer::OnWrongCheckout() { SoundController::Play(wrongCheckoutSound); }

// The agent stays off until WalkTo enables it, so the shopper can be set down at the spawn point
// directly and waits there through the first pause. A null spawn point leaves it where it was
// created. rackTraverseCount starts at -1 because MoveToRack steps it before reading, which makes
// wish 0 the first leg.
void SuperStoreCustomer::SpawnNewCustomer(int _counterIndex, int _queueIndex, engine::GameObject* spawnPoint,
                                          std::vector<SharedStoreItem> wishes) {
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  if (agent) {
    agent->speed = customerSpeed;
    agent->agentTypeID = GetAgentId(0);
    agent->SetEnabled(false);
  }
  if (spawnPoint) transform()->SetPositionAndRotation(spawnPoint->transform().position(), spawnPoint->transform().rotation());
  customerFinishPoint = spawnPoint;
  customerWishList = std::move(wishes);
  counterIndex = _counterIndex;
  queueIndex = _queueIndex;
  customerStatus = CustomerStatus::Idle;
  rackTraverseCount = -1;
  moving = false;
  StartRoutine(MoveToRack());
}

// Null when there is no hub or either index is out of range. WalkTo accepts that, and Near then
// counts the walk as done.
engine::GameObject* SuperStoreCustomer::QueueSpot() const {
  SuperStoreManager* hub = SuperStoreManager::instance;
  if (!hub || counterIndex < 0 || counterIndex >= static_cast<int>(hub->posCounters.size())) return nullptr;
  const auto& queue = hub->posCounters[static_cast<size_t>(counterIndex)].CounterQueue;
  if (queueIndex < 0 || queueIndex >= static_cast<int>(queue.size())) return nullptr;
  return queue[static_cast<size_t>(queueIndex)].queuePoint;
}

// Status, target and moving are set even without an agent or a target. With no agent Step walks
// straight; with a null target Step does nothing and Near answers true, so the next Update treats
// the shopper as arrived.
void SuperStoreCustomer::WalkTo(engine::GameObject* target, CustomerStatus status) {
  customerStatus = status;
  targetPoint = target;
  moving = true;
  if (!agent || !target) return;
  agent->SetEnabled(true);
  agent->isStopped = false;
  // An agent that cannot take the destination is switched off, which leaves the whole walk to the
  // straight part of Step.
  if (!agent->SetDestination(target->transform().position())) agent->SetEnabled(false);
}

void SuperStoreCustomer::StopAgent() {
  if (agent) agent->SetEnabled(false);
}

void SuperStoreCustomer::Step() {
  if (!targetPoint) return;
  const engine::Vec3 goal = targetPoint->transform().position();
  if (agent && agent->enabled()) {
    // A target that moved (a rack set down elsewhere) is walked to anew.
    const engine::Vec3 was = agent->destination();
    // The two offsets are added, so a rack shifted 0.03 in x and 0.03 in z counts as 0.06, past
    // the 0.05 limit, and gets a new path.
    if (std::abs(was.x - goal.x) + std::abs(was.z - goal.z) > 0.05f && !agent->SetDestination(goal)) agent->SetEnabled(false);
    // The agent does the moving while more than 0.05 of its path remains. Without a path, or at
    // its end, it is switched off and the straight walk takes over in the same frame.
    if (agent->enabled() && agent->hasPath() && agent->remainingDistance() > 0.05f) return;
    StopAgent();
  }
  const engine::Vec3 from = transform()->position();
  engine::Vec3 d = goal - from;
  d.y = 0;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  const float step = customerSpeed * engine::GameTime().deltaTime();
  if (length > 1e-4f) {
    // Capping the step at the distance left prevents overshoot. At speed 2.5 and a frame of 0.02 s
    // the step is 0.05: a quarter of the way when 0.2 remains, right onto the goal when 0.03
    // remains.
    transform()->SetPosition(from + d * (std::min(step, length) / length));
    transform()->SetRotation(engine::LookRotation(d / length));
  }
}

engine::Routine SuperStoreCustomer::MoveToRack() {
  // Each run covers one leg and Update starts the next on arrival, with rackTraverseCount carrying
  // the place in the list between runs. With three wishes and no rack for wish 1, the first run
  // walks to wish 0, the second passes over 1 to 2, and the third falls out of the loop to the
  // queue.
  co_await engine::Wait{kLegPause};
  // A wished product whose rack is not standing is skipped: the shopper goes on to the next.
  for (++rackTraverseCount; rackTraverseCount < static_cast<int>(customerWishList.size()); ++rackTraverseCount) {
    const SharedStoreItem& wish = customerWishList[static_cast<size_t>(rackTraverseCount)];
    StoreRack* rack = SuperStoreManager::instance && wish ? SuperStoreManager::instance->GetRack(wish->rackId) : nullptr;
    if (rack && rack->rackCustomerPoint) {
      WalkTo(rack->rackCustomerPoint, CustomerStatus::MovingIn);
      co_return;
    }
  }
  // The spot is looked up now, not at spawn, because the queue may have moved up while the shopper
  // was among the racks.
  WalkTo(QueueSpot(), CustomerStatus::MovingToCounter);
}

bool SuperStoreCustomer::Near(float distance) const {
  if (!targetPoint) return true;
  const engine::Vec3 d = targetPoint->transform().position() - transform()->position();
  return std::sqrt(d.x * d.x + d.z * d.z) < distance;
}

void SuperStoreCustomer::Update() {
  if (!moving) return;
  Step();
  switch (customerStatus) {
    case CustomerStatus::MovingIn:
      if (Near(kArrive)) {
        // Cleared before the next routine starts, so Update stays out during the pause and one
        // arrival cannot start two legs.
        moving = false;
        StopAgent();
        customerStatus = CustomerStatus::Idle;
        StartRoutine(MoveToRack());
      }
      break;
    case CustomerStatus::MovingToCounter:
      if (Near(kArrive)) OnReachedQueue();
      break;
    case CustomerStatus::Leaving:
      if (Near(kLeaveArrive)) {
        moving = false;
        StopAgent();
        customerStatus = CustomerStatus::Idle;
        engine::Engine::Get().Destroy(gameObject());
      }
      break;
    default:
      break;
  }
}

// Runs again after each move up the queue. Near accepts a shopper up to 0.25 away, so it is first
// set exactly on the spot and turned as the spot is; customerReachedToQueue keeps the message to
// the first arrival.
void SuperStoreCustomer::OnReachedQueue() {
  moving = false;
  StopAgent();
  if (targetPoint) transform()->SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  customerStatus = queueIndex < 1 ? CustomerStatus::AtCounter : CustomerStatus::InQueue;
  if (!customerReachedToQueue) {
    customerReachedToQueue = true;
    ShowInstruction("New Customer At Super Store Counter");
  }
  if (customerStatus != CustomerStatus::AtCounter) return;
  if (SuperStoreManager* hub = SuperStoreManager::instance) {
    if (CashCounterManager* till = hub->Till(counterIndex)) till->AcceptWishList(this, customerWishList);
    hub->UpdateGameProgressBar(true);
    hub->OnCustomerReachedToCounter();
  }
}

// A shopper still among the racks just stores the index, which QueueSpot reads later. One queuing
// or on its way walks to the new spot at once, and one at the counter or leaving ignores the call.
void SuperStoreCustomer::UpdateEnqueueCustomerTarget(int _queueIndex, engine::GameObject* spot) {
  switch (customerStatus) {
    case CustomerStatus::Idle:
    case CustomerStatus::MovingIn:
      queueIndex = _queueIndex;
      break;
    case CustomerStatus::MovingToCounter:
    case CustomerStatus::InQueue:
      queueIndex = _queueIndex;
      WalkTo(spot, CustomerStatus::MovingToCounter);
      break;
    default:
      break;
  }
}

void SuperStoreCustomer::UpdateAnimation(bool enable) {
  // The && stops short when disabling, so hiding both objects takes no draw from the seeded
  // stream.
  const bool card = enable && StoreRandom().Range(0, 2) == 1;
  if (paymentCard) paymentCard->SetActive(enable && card);
  if (paymentCash) paymentCash->SetActive(enable && !card);
}

int SuperStoreCustomer::Payment() const {
  // The fraction is cut off once, after adding: 2.50 + 3.75 + 1.20 = 7.45 pays 7, where cutting
  // each price first would give 6.
  engine::Decimal sum;
  for (const SharedStoreItem& wish : customerWishList)
    if (wish) sum += engine::Decimal::FromFloat(wish->sellingPrice);
  return static_cast<int>(sum.Truncate());
}

void SuperStoreCustomer::OnLeavingArea(bool isCashier) {
  if (customerShoppingBag) customerShoppingBag->SetActive(true);
  if (paymentCard) paymentCard->SetActive(false);
  if (paymentCash) paymentCash->SetActive(false);
  WalkTo(customerFinishPoint, CustomerStatus::Leaving);
  const int payment = Payment();
  engine::log::Info("Shopper at store counter {} pays {} cash for {} products{}", counterIndex, payment, customerWishList.size(),
                    isCashier ? " (served by a cashier)" : "");
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(payment);
  SoundController::Play(satisfactionSoundSound);
  ShowInstruction(std::to_string(payment) + "$ Collected");
  if (HudCounters::instance) HudCounters::instance->UpdateCurrency(payment);
  if (SuperStoreManager* hub = SuperStoreManager::instance) {
    // The products leave the racks and the record before the queue moves up, since the next
    // shopper is called forward by the second call.
    hub->RemoveItemsFromStore(customerWishList);
    hub->OnRemoveCustomerFromQueue(counterIndex);
  }
  // Checkout XP is earned when the player serves; a cashier's sale brings in the cash alone.
  if (!isCashier) {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(checkOutXP);
    if (HudCounters::instance) HudCounters::instance->UpdateXP(checkOutXP);
  }
}

}  // namespace game
