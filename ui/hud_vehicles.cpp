// The HUD's vehicles' offer and controls. A locked vehicle's offer plays a rewarded video
// per press of its button and hands each watched one to the vehicle.
#include <cmath>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/fields.h"
#include "premises/playervehicle_interaction.h"
#include "services/ads_mediation_manager.h"
#include "services/internet_connectivity.h"
#include "ui/hud_vehicles.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Shows the offer for a locked vehicle and runs the rewarded video behind it. The offer has to be
// set first, since that stores the success and failure actions the watch button needs; a press
// without a shown offer does nothing. After a video, the matching action is called, and keeping
// count of watched videos is left to it.
std::string Days(float days) {
  const float tenths = std::round(days * 10) / 10;
  // std::to_string writes six decimals, so the trailing zeros are cut, then a bare point: 1.5 goes
  // from "1.500000" to "1.5", and 2 goes through "2." to "2".
  std::string text = std::to_string(tenths);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + (tenths == 1 ? " day" : " days");
}
}  // namespace

void HudVehicles::ReadFields(engine::FieldReader& f) {
  f("HoverBoardRVPanel", HoverBoardRVPanel)("vehicleControllerPanel", vehicleControllerPanel);
  f("vehicleOfferText", vehicleOfferText);
}

void HudVehicles::EnableMonetizationRVPanel(const std::string& _vehicleName, const std::string&, int, float _time,
                                             int, std::function<void()> _successAction, std::function<void()> _failure,
                                             int required) {
  // Replaces the actions of any earlier offer. For a name "Board", 1.5 days and 3 videos the line
  // reads "Board: ride for 1.5 days, 3 videos to unlock".
  vehicleOfferSuccess = std::move(_successAction);
  vehicleOfferFailure = std::move(_failure);
  vehicleOfferText.SetText(_vehicleName + ": ride for " + Days(_time) + ", " + std::to_string(required) +
                           (required == 1 ? " video" : " videos") + " to unlock");
  HoverBoardRVPanel.SetShown(true);
}

void HudVehicles::OnPressWatchVehicleVideo() {
  if (!HoverBoardRVPanel.shown || !vehicleOfferSuccess) return;
  if (!InternetConnectivity::Available()) {
    LogEvent("vehiclerv_no_net");
    hub.OpenNoNetPanel();
    return;
  }
  // The video's handlers take copies of the stored actions, so a new offer set while a video plays
  // does not change which vehicle gets the result.
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) return hub.DisplayInstructions("Ad Not Available!");
  // The vehicle's own actions guard against it being gone when the video ends.
  ads->ShowRewardedVideo(
      &hub, [success = vehicleOfferSuccess](const std::string&) { success(); },
      [this, failure = vehicleOfferFailure](const std::string& message) {
        hub.DisplayInstructions(message);
        // The failure action may be empty, so it is tested here; the success action was already
        // tested on entry.
        if (failure) failure();
      });
}

void HudVehicles::OnPressExitVehicle() {
  if (PlayervehicleInteraction::instance) PlayervehicleInteraction::instance->OnExitVehicle();
}

}  // namespace game
