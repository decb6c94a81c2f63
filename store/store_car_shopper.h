// StoreCarShopper: a shopper a store car brought. It walks from the car along the car park's walkway
// to the store's door and then shops as every shopper does; it holds its spot of the store's car
// queue until it is gone.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "store/super_store_savable_data.h"

namespace game {

class StoreCarShopper : public engine::Behaviour {
 public:
  static constexpr float kPointReach = 0.25f;

  int carQueueSpot = -1;
  engine::Ref<engine::GameObject> door;
  std::vector<engine::Ref<engine::GameObject>> walkway;
  std::vector<SharedStoreItem> wishes;

  void Begin(int spot, std::vector<engine::Ref<engine::GameObject>> _walkway, engine::GameObject* _door,
             std::vector<SharedStoreItem> _wishes);
  void OnDestroy() override;

 private:
  engine::Routine WalkIn();
};

}  // namespace game
