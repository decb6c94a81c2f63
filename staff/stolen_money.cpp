// The dropped loot's pickup.
#include "staff/stolen_money.h"

#include <string>

#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "staff/robbery_cash.h"
#include "ui/hud_counters.h"

namespace game {

// Pays a thief's dropped cash back when the player touches the pickup, gives 50 XP to both
// PlayerDataManager and the HUD counter, then removes the object.
REGISTER_COMPONENT(StolenMoney);

void StolenMoney::ReadFields(engine::FieldReader& f) { f("moneytoAddBack", moneytoAddBack); }

void StolenMoney::OnTriggerEnter(engine::Collider* other) {
  // A pickup already waiting to be destroyed ignores further touches, so one pile cannot pay
  // twice.
  if (!other || other->gameObject()->tag != "Player" || gameObject()->IsDestroyPending()) return;
  ChangeCashByRobbery(moneytoAddBack, "dropped loot collected");
  RobberyMessage("$" + std::to_string(moneytoAddBack) + " Collected!");
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(50);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(50);
  moneytoAddBack = 0;
  engine::Destroy(gameObject());
}

}  // namespace game
