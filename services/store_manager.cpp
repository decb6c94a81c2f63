// The offers catalogue's purchases: one rewarded video per offer, its cash paid on success.
#include "services/store_manager.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "services/ads_mediation_manager.h"
#include "services/iap_ui_manager.h"

namespace game {

// Sells catalogue offers for a rewarded video. A request remembers the offer's position in
// adsProduct_ and asks the ads manager for a video; the answer returns through OnRVSuccess or
// OnRVFailed, and both clear that position. Success pays the currency rewards and then informs the
// offers UI, while failure only passes on the reason. The first reward of the second offer also
// serves as the adjustable cash amount of GetCashRVAmount.
StoreManager* StoreManager::Instance = nullptr;
REGISTER_COMPONENT(StoreManager);

namespace {

bool Paid(const RewardItem& r) { return r.rewardType == RewardType::Currency; }

// The list joined with ", " and a last " and ".
template <class Part>
std::string JoinRewards(const std::vector<const RewardItem*>& items, Part part) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    text += part(*items[i]);
    // Counts the parts still to come. For three items it is 2, 1 and 0, which gives "A, B and C".
    // The loop body runs only for a non-empty list, so the subtraction cannot wrap.
    const size_t after = items.size() - 1 - i;
    if (after >= 2) text += ", ";
    else if (after == 1) text += " and ";
  }
  return text;
}

// The result points into the given list and keeps its order; it is valid only while that list
// lives unchanged.
std::vector<const RewardItem*> Select(const std::vector<RewardItem>& rewards, bool paidOnly) {
  std::vector<const RewardItem*> items;
  for (const RewardItem& r : rewards)
    if (!paidOnly || Paid(r)) items.push_back(&r);
  return items;
}

}  // namespace

std::string OfferDescription(const std::vector<RewardItem>& rewards) {
  if (rewards.empty()) return {};
  return "Get " + JoinRewards(Select(rewards, false), [](const RewardItem& r) {
           return std::to_string(r.amount) + " " + r.rewardDesc;
         });
}

std::string OfferSuccessText(const std::vector<RewardItem>& rewards) {
  return JoinRewards(Select(rewards, true), [](const RewardItem& r) { return std::to_string(r.amount) + r.rewardDesc; }) +
         " received Successfully";
}

void StoreManager::ReadFields(engine::FieldReader& f) { f("inAppProducts", inAppProducts); }

void StoreManager::Awake() {
  if (!engine::KeepFirstInstance(Instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void StoreManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void StoreManager::OnRequestPurchase(int index) {
  if (index < 0 || static_cast<size_t>(index) >= inAppProducts.size()) {
    engine::log::Warning("No offer at catalogue position {}", index);
    return;
  }
  const size_t at = static_cast<size_t>(index);
  // Offers of another purchase kind end here, with no video, no UI callback and no logged event.
  if (inAppProducts[at].purchaseMethod != PurchaseType::RewardedVideo) return;
  // Set before the video is asked for, because an answer that came during the call would otherwise
  // find no offer to pay.
  adsProduct_ = at;
  if (AdsMediationManager* ads = AdsMediationManager::instance) {
    ads->ShowRewardedVideo(
        this, [this](const std::string& message) { OnRVSuccess(message); },
        [this](const std::string& reason) { OnRVFailed(reason); });
  } else {
    // A missing ads manager takes the ordinary failure path, which also forgets the position just
    // stored.
    OnRVFailed("Ad Not Available!");
  }
  LogEvent("IAPBtn_" + std::to_string(index));
}

// Only productID is compared, and the first match wins if ids repeat. What is paid comes from the
// catalogue entry, not from the product passed in.
void StoreManager::OnRequestPurchase(const InAppProduct& product) {
  for (size_t i = 0; i < inAppProducts.size(); ++i) {
    if (inAppProducts[i].productID == product.productID) {
      OnRequestPurchase(static_cast<int>(i));
      return;
    }
  }
  engine::log::Warning("Offer '{}' is not in the catalogue; nothing asked for", product.productID);
}

void StoreManager::OnRVSuccess(const std::string&) {
  // The offer is forgotten before it is paid, so one video pays one offer once.
  const std::optional<size_t> at = std::exchange(adsProduct_, std::nullopt);
  // A repeated success finds no position and pays nothing. The range is checked again because the
  // public catalogue may have changed while the video ran.
  if (!at || *at >= inAppProducts.size()) return;
  const InAppProduct& product = inAppProducts[*at];
  OnProccessPurchase(&product);
  if (IAPUiManager::instance) IAPUiManager::instance->OnSuccessPurchase(product);
}

void StoreManager::OnRVFailed(const std::string& reason) {
  adsProduct_.reset();
  if (IAPUiManager::instance) IAPUiManager::instance->OnFailPurchase(reason);
}

// Each currency reward is credited by its own call: 500 and 100 make two updates, and a Blitz
// entry between them is skipped.
void StoreManager::OnProccessPurchase(const InAppProduct* product) {
  if (!product || !PlayerDataManager::instance) return;
  for (const RewardItem& r : product->rewards)
    if (Paid(r)) PlayerDataManager::instance->UpdateCash(r.amount);
}

// Falls back to kDefaultCashRVAmount when there are fewer than two offers or the second has no
// rewards.
int StoreManager::GetCashRVAmount() const {
  if (inAppProducts.size() < 2) return kDefaultCashRVAmount;
  const std::vector<RewardItem>& rewards = inAppProducts[1].rewards;
  if (rewards.empty()) {
    engine::log::Warning("The second offer has no reward; the menu's video pays {}", kDefaultCashRVAmount);
    return kDefaultCashRVAmount;
  }
  return rewards.front().amount;
}

// Writes the amount that GetCashRVAmount reads, so buying the second offer pays the new value too
// if that reward is currency. Without such a reward the call does nothing.
void StoreManager::OnUpdateRVCashPrice(int val) {
  if (inAppProducts.size() > 1 && !inAppProducts[1].rewards.empty()) inAppProducts[1].rewards.front().amount = val;
}

}  // namespace game
