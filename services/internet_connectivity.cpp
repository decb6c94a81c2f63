// The connectivity answer's instance.
#include "services/internet_connectivity.h"

#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"

namespace game {

InternetConnectivity* InternetConnectivity::instance = nullptr;
REGISTER_COMPONENT(InternetConnectivity);

void InternetConnectivity::Awake() { engine::TakeNewestInstance(instance, this); }
void InternetConnectivity::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
