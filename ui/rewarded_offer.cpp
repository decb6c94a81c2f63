// The shared rewarded-offer flow.
#include "ui/rewarded_offer.h"

#include "core/game_manager.h"
#include "services/ads_mediation_manager.h"
#include "services/internet_connectivity.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
void Event(const char* name) {
  if (name && GameManager::instance) GameManager::instance->CallFireBase(name);
}
}  // namespace

bool ShowRewardedOffer(engine::Behaviour* caller, RewardedOffer offer) {
  if (offer.noNetEvent && !InternetConnectivity::Available()) {
    Event(offer.noNetEvent);
    if (UIController::instance) UIController::instance->OpenNoNetPanel();
    return false;
  }
  Event(offer.watchEvent);
  auto onFailure = [failEvent = offer.failEvent, failure = std::move(offer.failure)](const std::string& message) {
    Event(failEvent);
    if (failure) failure(message);
    if (UIController::instance && !message.empty()) UIController::instance->DisplayInstructions(message);
  };
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) {
    onFailure("Ad Not Available!");
    return true;
  }
  ads->ShowRewardedVideo(caller, std::move(offer.success), std::move(onFailure));
  return true;
}

}  // namespace game
