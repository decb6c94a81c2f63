// StoreManager: the authored offers catalogue, kept across scene loads. A rewarded-video offer is
// paid by one video through the ads facade; its cash rewards go to the player.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/core/template_ref.h"
#include "engine/ui/sprite.h"

namespace engine {
class GameObject;
}

namespace game {

enum class PurchaseType { InApp = 0, RewardedVideo = 1 };
enum class IAPCategory { Package = 0, Employees = 1, SingleItem = 2 };
inline constexpr int kIAPCategoryCount = 3;
// Only `Currency` is paid by a video; the other kinds grant nothing on this path.
enum class RewardType { Blitz = 5, Currency = 7 };

struct RewardItem {
  RewardType rewardType = RewardType::Currency;
  engine::Sprite rewardImg;
  std::string rewardDesc;
  int amount = 0;

  void ReadFields(engine::FieldReader& f) {
    f("rewardType", rewardType)("rewardImg", rewardImg)("rewardDesc", rewardDesc)("amount", amount);
  }
};

struct InAppProduct {
  std::string productID;
  std::string productName;
  PurchaseType purchaseMethod = PurchaseType::RewardedVideo;
  IAPCategory inAppCategory = IAPCategory::SingleItem;
  engine::GameObject* displayBtnRef = nullptr;  // the button the offers tab built for it
  engine::TemplateRef iapBtnRef;
  engine::Sprite icon;
  engine::Sprite bgImg;
  std::vector<RewardItem> rewards;

  void ReadFields(engine::FieldReader& f) {
    f("productID", productID)("productName", productName)("purchaseMethod", purchaseMethod);
    f("inAppCategory", inAppCategory)("iapBtnRef", iapBtnRef)("icon", icon)("bgImg", bgImg)("rewards", rewards);
  }
};

// "Get 500 Cash and 10 Blitz": every reward, amount and description apart; empty without rewards.
std::string OfferDescription(const std::vector<RewardItem>& rewards);
// "500Cash received Successfully": only the rewards a video pays, amount and description together.
std::string OfferSuccessText(const std::vector<RewardItem>& rewards);

class StoreManager : public engine::Behaviour {
 public:
  static StoreManager* Instance;
  static constexpr int kDefaultCashRVAmount = 40;

  std::vector<InAppProduct> inAppProducts;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  void OnRequestPurchase(int index);
  void OnRequestPurchase(const InAppProduct& product);
  void OnRVSuccess(const std::string& message);
  void OnRVFailed(const std::string& reason);
  void OnProccessPurchase(const InAppProduct* product);
  int GetCashRVAmount() const;
  void OnUpdateRVCashPrice(int val);

  // The catalogue position of the offer whose video is running; cleared when it answers.
  std::optional<size_t> adsProduct() const { return adsProduct_; }

 private:
  std::optional<size_t> adsProduct_;
};

}  // namespace game
