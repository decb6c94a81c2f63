// ConsentController: the first ad network's consent component, placed on the object that asks for ads.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/sdk/mobile_ads.h"

namespace engine::sdk {

class ConsentController : public Behaviour {
 public:
  // Consent obtained or not required.
  bool CanRequestAds() const;
  ConsentStatus consentStatus() const;
  // Updates the consent information and shows the form where required; `onDone` gets an error text or none.
  void GatherConsent(std::function<void(std::optional<std::string> error)> onDone);
};

}  // namespace engine::sdk
