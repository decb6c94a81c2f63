// The consent component forwards to the advertising SDK's consent state.
#include "engine/sdk/consent_controller.h"

#include "engine/core/component_registry.h"
#include "engine/sdk/sdk_host.h"

namespace engine::sdk {

REGISTER_COMPONENT(ConsentController);

bool ConsentController::CanRequestAds() const { return SdkHost::Get().mobileAds().CanRequestAds(); }

ConsentStatus ConsentController::consentStatus() const { return SdkHost::Get().mobileAds().consentStatus(); }

void ConsentController::GatherConsent(std::function<void(std::optional<std::string> error)> onDone) {
  SdkHost::Get().mobileAds().GatherConsent(std::move(onDone));
}

}  // namespace engine::sdk
