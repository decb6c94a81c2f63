// BankCustomerManager: the visitor spawner: whether it sends visitors and which are in the bank.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class BankCustomerManager : public engine::Behaviour {
 public:
  static BankCustomerManager* instance;

  bool startSpawning = false;  // set by the bank hub when the bank opens or closes
  std::vector<engine::Ref<engine::GameObject>> activeCustomers;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
