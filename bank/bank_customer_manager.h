// BankCustomerManager: the visitor spawner: whether it sends visitors, and which are in the bank and
// seated at the counters.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace engine {
class Transform;
}

namespace game {

class BankCustomerManager : public engine::Behaviour {
 public:
  static BankCustomerManager* instance;
  static constexpr float kSpawnInterval = 3.0f;

  // --- authored ---
  std::vector<engine::TemplateRef> avlCustomers;
  std::vector<engine::TemplateRef> atmAvlCustomer;
  std::vector<engine::Ref<engine::GameObject>> customerSpawnPoints;
  std::vector<engine::Ref<engine::GameObject>> atmCustomerSpawnPoints;
  float approxCustomerSpawnDelay = 5.0f;
  engine::Ref<engine::GameObject> spawnedCustomerParent;
  engine::Ref<engine::GameObject> atmSpawnedCustomerParent;
  engine::Ref<engine::GameObject> BankCustomerExitPoint;
  engine::Ref<engine::GameObject> bankWaitingCusPanel;

  // --- state ---
  bool startSpawning = false;  // set by the bank hub when the bank opens or closes
  int spawnedCustomerIndex = 0;
  int spawnPointIndex = 0;
  int atmSpawnedCustomerIndex = 0;
  int atmSpawnPointIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> activeCustomers;
  std::vector<engine::Ref<engine::GameObject>> customerAtCounter;
  float spawnTimer = 0;
  bool moveTowardCounter = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  engine::GameObject* SpawnAtmCustomer(engine::Transform* atmPoint, int atmIndex, engine::GameObject* atm);
  engine::GameObject* SpawnBankCustomer(engine::Transform* target, int groupIndex, int seatIndex,
                                        engine::Transform* ticketPoint, int ticketIndex);
  engine::Transform* ExitPoint() const;
  void counterCustomerRef(engine::GameObject* visitor);
  void RemoveCustomerFromCounter(engine::GameObject* visitor);
  // The first visitor seated at counter `counterId`, taken out of the list; null when none.
  engine::GameObject* ReturnCustomerToReception(int counterId);
  // Takes a visitor's root out of `activeCustomers` (when it leaves or is given up on).
  void RemoveActiveCustomer(engine::GameObject* root);

  // The chair visitor's delay: uniform in [d-2 (or d when that is negative), d+2].
  static float ChairDelayMin(float d) { return d - 2 >= 0 ? d - 2 : d; }
  static float ChairDelayMax(float d) { return d + 2; }

 private:
  engine::GameObject* Create(const std::vector<engine::TemplateRef>& templates, int& templateIndex,
                             const std::vector<engine::Ref<engine::GameObject>>& points, int& pointIndex,
                             engine::GameObject* parent);
  void PruneGone();
};

}  // namespace game
