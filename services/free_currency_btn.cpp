// An offer button: its heading, picture and description, its press and its success panel.
#include "services/free_currency_btn.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "services/iap_ui_manager.h"
#include "services/store_manager.h"
#include "ui/ui_controller.h"

namespace game {

// Runs one offer's button. OnInitializeIAPBtn has to come first: it stores the product and fills
// the labels and pictures. A press hands that product to StoreManager, and IAPUiManager calls
// OnSuccessPurchase after a success, which passes currency amounts to UIController and opens the
// success panel.
REGISTER_COMPONENT(FreeCurrencyBtn);

void InAppBtn::ReadFields(engine::FieldReader& f) {
  f("headingTxt", headingTxt)("rewardDesc", rewardDesc)("displayImg", displayImg);
}

void FreeCurrencyBtn::Start() {
  if (auto* b = gameObject()->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { OnPressPurchase(); });
}

void FreeCurrencyBtn::OnInitializeIAPBtn(const InAppProduct& product) {
  // Keeps an address, not a copy: the product must stay where it is for as long as the button is
  // used, so the store's list must not move its entries.
  productToBuy = &product;
  headingTxt.SetText(product.productName);
  if (displayImg) displayImg->sprite = product.icon;
  // A product without its own background keeps the one from the button template.
  if (auto* own = gameObject()->GetComponent<engine::Image>(); own && !product.bgImg.empty()) own->sprite = product.bgImg;
  rewardDesc.SetText(OfferDescription(product.rewards));
}

void FreeCurrencyBtn::OnPressPurchase() {
  IAPUiManager* tab = IAPUiManager::instance;
  if (tab) tab->PlayBtnSound();
  if (productToBuy && StoreManager::Instance) StoreManager::Instance->OnRequestPurchase(*productToBuy);
  else if (tab) tab->OnFailPurchase("Failed To Process Request!");
}

void FreeCurrencyBtn::OnSuccessPurchase() {
  if (!productToBuy) return;
  for (const RewardItem& r : productToBuy->rewards)
    if (r.rewardType == RewardType::Currency && UIController::instance) UIController::instance->UpdateCurrency(r.amount);
  if (IAPUiManager::instance) IAPUiManager::instance->EnableSuccessResponsePanel(OfferSuccessText(productToBuy->rewards), productToBuy->icon);
}

}  // namespace game
