// The visitor spawner's instance.
#include "bank/bank_customer_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

BankCustomerManager* BankCustomerManager::instance = nullptr;
REGISTER_COMPONENT(BankCustomerManager);

void BankCustomerManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankCustomerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
