// A spawned trash piece's landing and removal.
#include "premises/trash_triggers.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "premises/bank_trash_manager.h"

namespace game {
REGISTER_COMPONENT(TrashTriggers);

void TrashTriggers::DestroyTrash() {
  if (manager) manager->FreePoint(assignedSpawnIndex, gameObject());
}

void TrashTriggers::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider) Landed(collision.collider->gameObject());
}

void TrashTriggers::OnTriggerEnter(engine::Collider* other) {
  if (other) Landed(other->gameObject());
}

void TrashTriggers::Landed(engine::GameObject* other) {
  if (other->CompareTag("BankSpawnItems")) {
    // Trash dropped onto a placed item is not kept; its spot is free again straight away, so it
    // does not wait for a cleaner's work list to notice the empty spot.
    if (manager) DestroyTrash();
    return;
  }
  if (auto* own = gameObject()->GetComponent<engine::Collider>()) own->isTrigger = false;
  if (manager && !other->CompareTag("BankFloor")) manager->MarkPointOccupied(assignedSpawnIndex);
}

}  // namespace game
