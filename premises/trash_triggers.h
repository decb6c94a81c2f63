// TrashTriggers: ties a spawned trash piece to its spot, and frees the spot when the piece goes.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class BankTrashManager;

class TrashTriggers : public engine::Behaviour {
 public:
  int assignedSpawnIndex = -1;
  engine::Ref<BankTrashManager> manager;  // none for trash that was not spawned

  // Frees the piece's spot and removes the piece; nothing for trash without a manager.
  void DestroyTrash();
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Landed(engine::GameObject* other);
};

}  // namespace game
