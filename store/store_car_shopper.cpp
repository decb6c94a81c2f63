// A store car's shopper walking in from the car park, and its car-queue spot freed when it is gone.
#include "store/store_car_shopper.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "store/queue_points.h"
#include "store/super_store_customer.h"
#include "store/super_store_manager.h"

namespace game {

// Walks a shopper on foot through the walkway points and then the door, hands it over to its
// SuperStoreCustomer, and frees its car-queue spot when the object is destroyed. Begin must come
// first: it stores the spot, route and wishes that WalkIn and OnDestroy later read.
void StoreCarShopper::Begin(int spot, std::vector<engine::Ref<engine::GameObject>> _walkway, engine::GameObject* _door,
                            std::vector<SharedStoreItem> _wishes) {
  carQueueSpot = spot;
  walkway = std::move(_walkway);
  door = _door;
  wishes = std::move(_wishes);
  StartRoutine(WalkIn());
}

engine::Routine StoreCarShopper::WalkIn() {
  auto* shopper = gameObject()->GetComponent<SuperStoreCustomer>();
  if (!shopper) co_return;
  std::vector<engine::Ref<engine::GameObject>> legs = walkway;
  if (door) legs.push_back(door);
  for (const auto& point : legs) {
    // The point is tested again after each frame's wait, so one destroyed meanwhile ends its leg
    // and the walk goes on to the next.
    while (point) {
      engine::Transform& t = *transform();
      engine::Vec3 gap = point->transform().position() - t.position();
      gap.y = 0;
      const float distance = glm::length(gap);
      if (distance < kPointReach) break;
      // The step is capped at the remaining distance, so a long frame can't overshoot. The reach
      // test above also keeps the division away from zero.
      t.SetPosition(t.position() + gap / distance * std::min(shopper->customerSpeed * engine::GameTime().deltaTime(), distance));
      t.SetRotation(engine::LookRotation(gap / distance));
      co_await engine::NextFrame{};
    }
  }
  // The queue may have moved up meanwhile: the shopper's own indexes are the current ones.
  shopper->SpawnNewCustomer(shopper->counterIndex, shopper->queueIndex, door, std::move(wishes));
}

void StoreCarShopper::OnDestroy() {
  SuperStoreManager* hub = SuperStoreManager::instance;
  if (!hub || carQueueSpot < 0 || carQueueSpot >= static_cast<int>(hub->counterQueue.size())) return;
  CounterPoint& spot = hub->counterQueue[static_cast<size_t>(carQueueSpot)];
  // A spot that already names another holder is left alone.
  if (!spot.queCustomerRef || spot.queCustomerRef.get() == gameObject()) ReleasePoint(spot);
}

}  // namespace game
