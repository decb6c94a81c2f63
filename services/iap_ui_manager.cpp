// Registration of the offers panel.
#include "services/iap_ui_manager.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

IAPUiManager* IAPUiManager::instance = nullptr;
REGISTER_COMPONENT(IAPUiManager);

void IAPUiManager::Awake() { engine::TakeNewestInstance(instance, this); }
void IAPUiManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
