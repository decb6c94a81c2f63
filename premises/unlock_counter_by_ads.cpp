// Unlocking a counter by rewarded videos: the gates, the connection, then one video per tap.
#include "premises/unlock_counter_by_ads.h"

#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/graphics/text_mesh.h"
#include "premises/counter_unlock_gates.h"
#include "services/ads_mediation_manager.h"
#include "services/internet_connectivity.h"
#include "ui/ui_controller.h"

namespace game {

// A tap goes through the gates and the connection check and then asks for one rewarded video,
// which ends in OnVideoWatched or OnVideoFailed. The count of watched videos is kept by
// BankManager, not here, so it is read back after each one to choose between showing what remains
// and opening the counter.
REGISTER_COMPONENT(UnlockCounterByAds);

void UnlockCounterByAds::ReadFields(engine::FieldReader& f) {
  f("roomIndex", roomIndex)("requiredRVToUnlocked", requiredRVToUnlocked)("unitPricePerAd", unitPricePerAd);
}

void UnlockCounterByAds::OnHoverItems() { CounterUnlockGates::Hover("Unlock Counter By Ad!", true); }

void UnlockCounterByAds::OnInteract() {
  if (!CounterUnlockGates::Pass(roomIndex)) return;
  if (!InternetConnectivity::Available()) {
    LogEvent("roomunlockwithad_no_net");
    if (UIController::instance) UIController::instance->OpenNoNetPanel();
    return;
  }
  LogEvent("wathingadforroomunlock");
  AdsMediationManager* ads = AdsMediationManager::instance;
  // A missing ads manager takes the same path as a failed video, so the player still gets a
  // message.
  if (!ads) return OnVideoFailed("Ad Not Available!");
  ads->ShowRewardedVideo(this, [this](const std::string&) { OnVideoWatched(); },
                         [this](const std::string& message) { OnVideoFailed(message); });
}

void UnlockCounterByAds::OnVideoWatched() {
  BankManager* bank = BankManager::instance;
  if (!bank) return;
  bank->OnAdWatchSuccess(roomIndex);
  const int watched = bank->GetTotalAdsWatchedToUnlockCounter(roomIndex);
  // With 3 videos required, a count of 1 puts 2 on the counter's text and returns; a count of 3
  // falls through to the purchase.
  if (watched < requiredRVToUnlocked) {
    if (BankManager::BankPosCounters* counter = bank->CounterAt(roomIndex, "UnlockCounterByAds"))
      if (counter->totalAdsWatchedToUnlockCounterText)
        counter->totalAdsWatchedToUnlockCounterText->text = std::to_string(requiredRVToUnlocked - watched);
    // The price is refreshed even when the counter has no text to update.
    bank->ResetUnlockPrice(unitPricePerAd, roomIndex);
    return;
  }
  LogEvent("counterunlockedbyrv");
  bank->OnPurchaseCounterByAd(roomIndex);
  CounterUnlockGates::ReportTutorialStep(roomIndex);
}

void UnlockCounterByAds::OnVideoFailed(const std::string& message) {
  LogEvent("counterunlockedbyrvfailed");
  ShowInstruction(message);
}

}  // namespace game
