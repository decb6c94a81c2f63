// The offers tab: building its buttons from the catalogue, its category tabs and purchase panels.
#include "services/iap_ui_manager.h"

#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "services/free_currency_btn.h"
#include "services/store_manager.h"

namespace game {

// Builds and runs the offers tab. InitializeIAPPanel hides the panels, clears the tab selection
// and lets CreateIAPItems make a button for each usable catalogue entry, noting it in the entry's
// displayBtnRef. OnSuccessPurchase uses that reference to reach the button again, while
// OnFailPurchase shows a message for a limited time. currentSubPanelId holds the open category, or
// -1 for none.
IAPUiManager* IAPUiManager::instance = nullptr;
REGISTER_COMPONENT(IAPUiManager);

void IAPUiManager::ReadFields(engine::FieldReader& f) {
  f("loadingPanel", loadingPanel)("failureResponsePanel", failureResponsePanel)("successResponsePanel", successResponsePanel);
  f("successResponseImage", successResponseImage)("successResponseText", successResponseText);
  f("failureResponseText", failureResponseText)("successCloseBtn", successCloseBtn);
  engine::AudioClip::Read(f, "btnSound", btnSound);
  f("btnDisplays", btnDisplays)("iapSubPanels", iapSubPanels);
}

void IAPUiManager::Awake() { engine::TakeNewestInstance(instance, this); }
void IAPUiManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void IAPUiManager::Start() {
  for (size_t i = 0; i < iapSubPanels.size(); ++i) {
    engine::Image* tab = iapSubPanels[i].subPanelBtn.get();
    if (auto* b = tab ? tab->gameObject()->GetComponent<engine::Button>() : nullptr)
      b->onClick.Subscribe(this, [this, i] { OnSubPanelBtnPressed(static_cast<int>(i)); });
  }
  if (auto* b = successCloseBtn ? successCloseBtn->GetComponent<engine::Button>() : nullptr)
    b->onClick.Subscribe(this, [this] { CloseSuccessResponsePanel(); });
}

void IAPUiManager::InitializeIAPPanel() {
  loadingPanel.SetShown(false);
  failureResponsePanel.SetShown(false);
  successResponsePanel.SetShown(false);
  for (size_t i = 0; i < iapSubPanels.size(); ++i) {
    SetSubPanelLook(i, false);
    iapSubPanels[i].subPanel.SetShown(false);
  }
  // No category is open after this; one appears when OnSubPanelBtnPressed is called with its
  // index.
  currentSubPanelId = -1;
  CreateIAPItems();
}

void IAPUiManager::CreateIAPItems() {
  StoreManager* store = StoreManager::Instance;
  // built_ is set only once a StoreManager exists, so a call that came too early can be repeated.
  // After a build, further calls stop here and add no second set of buttons.
  if (!store || built_) return;  // built once per game scene
  built_ = true;
  struct ProductsContainerCount {
    int productsCount = 0;
    // -1 means that no width has been measured yet. The first button with a RectTransform sets it,
    // and the sizing below takes the category's other buttons to be equally wide.
    float deltaLength = -1;
  };
  std::vector<ProductsContainerCount> counts(iapSubPanels.size());
  for (size_t i = 0; i < store->inAppProducts.size(); ++i) {
    // This has to be a reference: displayBtnRef is written into the store's own entry, and the
    // button keeps that entry's address.
    InAppProduct& entry = store->inAppProducts[i];
    // A negative category becomes a huge unsigned number, so the single range test below rejects
    // it too.
    const size_t category = static_cast<size_t>(entry.inAppCategory);
    if (category >= iapSubPanels.size() || !iapSubPanels[category].iapProductContainer || !entry.iapBtnRef) {
      engine::log::Warning("Offer '{}' has no sub-panel or button template; not shown", entry.productID);
      continue;
    }
    engine::GameObject* button =
        engine::Instantiate(entry.iapBtnRef.name, &iapSubPanels[category].iapProductContainer->transform());
    if (!button) continue;
    button->name = "Offer_" + entry.productID;
    entry.displayBtnRef = button;
    if (auto* offer = button->GetComponent<FreeCurrencyBtn>()) offer->OnInitializeIAPBtn(entry);
    ProductsContainerCount& count = counts[category];
    ++count.productsCount;
    if (count.deltaLength < 0)
      if (auto* rect = button->GetComponent<engine::RectTransform>()) count.deltaLength = rect->sizeDelta->x;
  }
  for (size_t c = 0; c < iapSubPanels.size(); ++c) {
    engine::GameObject* container = iapSubPanels[c].iapProductContainer.get();
    auto* rect = container ? container->GetComponent<engine::RectTransform>() : nullptr;
    auto* row = container ? container->GetComponent<engine::HorizontalLayoutGroup>() : nullptr;
    if (!rect) continue;
    const float spacing = row ? row->spacing.get() : 0.0f;
    const float left = row ? static_cast<float>(row->padding.get().left) : 0.0f;
    // Three buttons 200 wide with spacing 20 and left padding 10 give (200 + 20) * 3 + 10 = 670.
    // Spacing is counted once per button, so a gap after the last one is included. A category
    // without buttons gets only its left padding.
    const float width = counts[c].productsCount > 0
                            ? (counts[c].deltaLength + spacing) * static_cast<float>(counts[c].productsCount) + left
                            : left;
    rect->sizeDelta = engine::Vec2{width, rect->sizeDelta->y};
  }
}

void IAPUiManager::SetSubPanelLook(size_t id, bool selected) {
  // btnDisplays is read by position: entry 0 is the normal look, entry 1 the selected one. If the
  // entry is not authored, the tab keeps the look it has.
  const size_t look = selected ? 1 : 0;
  if (id >= iapSubPanels.size() || look >= btnDisplays.size()) return;
  if (engine::Image* img = iapSubPanels[id].subPanelBtn.get()) img->sprite = btnDisplays[look].btnImg;
  if (engine::Text* txt = iapSubPanels[id].subPanelBtnTxt.get()) txt->color = btnDisplays[look].textColor;
}

void IAPUiManager::OnSubPanelBtnPressed(int id) {
  PlayBtnSound();
  // The open category is closed before the new id is checked. Pressing the open tab again
  // therefore hides and reshows it, and an id out of range leaves every category closed.
  if (currentSubPanelId >= 0 && static_cast<size_t>(currentSubPanelId) < iapSubPanels.size()) {
    iapSubPanels[static_cast<size_t>(currentSubPanelId)].subPanel.SetShown(false);
    SetSubPanelLook(static_cast<size_t>(currentSubPanelId), false);
  }
  if (id < 0 || static_cast<size_t>(id) >= iapSubPanels.size()) {
    currentSubPanelId = -1;
    return;
  }
  iapSubPanels[static_cast<size_t>(id)].subPanel.SetShown(true);
  SetSubPanelLook(static_cast<size_t>(id), true);
  currentSubPanelId = id;
}

void IAPUiManager::OnWatchAdsBttonClick(int index) {
  if (StoreManager::Instance) StoreManager::Instance->OnRequestPurchase(index);
  PlayBtnSound();
}

void IAPUiManager::OnSuccessPurchase(const InAppProduct& product) {
  // Comes before the button test, so it also runs for a product that has no button in the tab.
  HideLoadingPnael();
  if (!product.displayBtnRef) return;
  if (auto* offer = product.displayBtnRef->GetComponent<FreeCurrencyBtn>()) offer->OnSuccessPurchase();
}

void IAPUiManager::OnFailPurchase(const std::string& msg) {
  HideLoadingPnael();
  // While one failure message is up, later ones are dropped, not queued. That keeps a single hide
  // routine running, so an older wait cannot close a newer message early.
  if (isFailurePanelDisplayed) return;
  isFailurePanelDisplayed = true;
  failureResponseText.SetText(msg);
  failureResponsePanel.SetShown(true);
  StartRoutine(HideFailurePanelLater());
}

engine::Routine IAPUiManager::HideFailurePanelLater() {
  co_await engine::Wait{kFailurePanelSeconds};
  failureResponsePanel.SetShown(false);
  // From here on the next failure can be shown again.
  isFailurePanelDisplayed = false;
}

void IAPUiManager::EnableSuccessResponsePanel(const std::string& msg, const engine::Sprite& icon) {
  if (successResponseImage) successResponseImage->sprite = icon;
  successResponseText.SetText(msg);
  successResponsePanel.SetShown(true);
}

void IAPUiManager::CloseSuccessResponsePanel() {
  successResponsePanel.SetShown(false);
  PlayBtnSound();
}

void IAPUiManager::PlayBtnSound() { SoundController::Play(btnSound); }

}  // namespace game
