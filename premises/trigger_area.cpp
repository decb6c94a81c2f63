// TriggerArea: only the player is reported; items find the volumes through their own triggers.
#include "premises/trigger_area.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "bank/bank_manager.h"
#include "store/super_store_manager.h"

namespace game {
REGISTER_COMPONENT(TriggerArea);

void TriggerArea::ReadFields(engine::FieldReader& f) {
  f("triggerAreaType", triggerAreaType)("relatedTo", relatedTo);
}

void TriggerArea::ReportPlayer(engine::Collider* other, bool inside) const {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  if (relatedTo == ObjectRelavance::SuperStore) if (SuperStoreManager::instance) SuperStoreManager::instance->UpdateAroundStoreTrigger(inside);
  if (relatedTo == ObjectRelavance::Bank && BankManager::instance) {
    // The bank's music plays while the player is inside.
    BankManager::instance->UpdateAroundBankTrigger(inside);
    inside ? BankManager::instance->PlayBankMusic() : BankManager::instance->StopBankMusic();
  }
}

}  // namespace game
