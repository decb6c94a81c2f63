// The shared rewarded-offer flow.
#include "ui/rewarded_offer.h"

#include "core/game_events.h"
#include "services/ads_mediation_manager.h"
#include "services/internet_connectivity.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// An offer names only the events it sends.
void LogIfNamed(const char* name) {
  if (name) LogEvent(name);
}
}  // namespace

bool ShowRewardedOffer(engine::Behaviour* caller, RewardedOffer offer) {
  // An offer with no no-internet event skips the connectivity check altogether.
  if (offer.noNetEvent && !InternetConnectivity::Available()) {
    LogIfNamed(offer.noNetEvent);
    if (UIController::instance) UIController::instance->OpenNoNetPanel();
    return false;
  }
  LogIfNamed(offer.watchEvent);
  // The handler owns its copies because the answer may come after this function has returned and
  // the offer is gone. offer.success is left untouched here and is moved out only when the video
  // is requested.
  auto onFailure = [failEvent = offer.failEvent, failure = std::move(offer.failure)](const std::string& message) {
    LogIfNamed(failEvent);
    if (failure) failure(message);
    if (!message.empty()) ShowInstruction(message);
  };
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) {
    // Here the failure steps run before this function returns. The result is still true, because
    // the offer has been answered.
    onFailure("Ad Not Available!");
    return true;
  }
  ads->ShowRewardedVideo(caller, std::move(offer.success), std::move(onFailure));
  return true;
}

}  // namespace game
