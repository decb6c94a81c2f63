// The motel counter area's volume, reporting the player in and out.
#include "store/counter_trigger.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "store/customer_manager.h"

namespace game {

REGISTER_COMPONENT(CounterTrigger);

namespace {
void Report(engine::Collider* other, bool inside) {
  if (other && other->gameObject()->CompareTag("Player") && CustomerManager::instance)
    CustomerManager::instance->UpdatePlayerAtCounter(inside);
}
}  // namespace

void CounterTrigger::OnTriggerEnter(engine::Collider* other) { Report(other, true); }
void CounterTrigger::OnTriggerExit(engine::Collider* other) { Report(other, false); }

}  // namespace game
