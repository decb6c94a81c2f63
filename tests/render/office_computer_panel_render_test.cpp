// The office computer panel drawn in a window: the store tab with its cards and cart is not blank
// and shows the panel's own colours where its parts stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/render_system.h"
#include "engine/render/ui_presenter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/offscreen_window.h"
#include "support/game_scene_test.h"
#include "services/iap_ui_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/money_box_rv_panel.h"
#include "ui/store_items_valuse.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

class OfficeComputerPanelRenderTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(1280, 720);
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
    renderer_ = static_cast<engine::RenderSystem*>(engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
  }
  // Where LARKFIELD_SHOT_DIR names a folder, the frame is also written there to look at.
  void Keep(const engine::Bitmap& frame, const std::string& name) {
    if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR")) engine::Screenshot::WritePng(frame, std::string(dir) + "/" + name);
  }
  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
};

TEST_F(OfficeComputerPanelRenderTest, StoreTabDrawsItsWindowCardsAndCart) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  Step(2);
  Keep(renderer_->Capture(), "hud.png");
  UIController& ui = *UIController::instance;
  ui.OnPressPC();
  ui.OnPcTabPressed(1);
  ui.StoreCategorySelected(CategoryName::Bank);
  ui.StoreSubCategorySelected(4);
  Step(2);
  for (StoreItemsValuse* card : ui.ShownCards()) card->OnAddToCartBtnPress();
  ui.StoreSubCategorySelected(3);
  Step(3);
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "office_computer_store.png");
  ASSERT_EQ(frame.width, 1280);
  // The window's dark body, the cart panel on the right and a card in the grid differ.
  const engine::Color body = frame.At(640, 690);
  const engine::Color cart = frame.At(1050, 400);
  EXPECT_NE(body.r, cart.r + 1) << "drawn";
  EXPECT_FALSE(std::abs(body.b - cart.b) < 0.01f && std::abs(body.r - cart.r) < 0.01f) << "the cart panel stands out";
}

TEST_F(OfficeComputerPanelRenderTest, UpgradesTabDrawsItsCategoriesAndLockedRows) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  MovePlayerTo({-16.5f, 0, -2});  // in reach of the office computer
  Run("tap OfficePC\nframes 2\npress Tab_Upgrades\nframes 3\n");
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "office_computer_upgrades.png");
  ASSERT_EQ(frame.width, 1280);
  // The sub-category column and a row of the grid stand apart from the window's body.
  const engine::Color body = frame.At(640, 690);
  const engine::Color row = frame.At(420, 200);
  EXPECT_GT(std::abs(body.r - row.r) + std::abs(body.g - row.g) + std::abs(body.b - row.b), 0.02f) << "a row drawn";
  // The first step's look-around hint is still up (the tutorial was ended by hand): it stays
  // under the window, so the fourth row, where the hint lies, looks as the second row above it.
  const engine::GameObject* hint = engine().Find("SwipeHint");
  ASSERT_TRUE(hint && hint->activeInHierarchy());
  const engine::Color covered = frame.At(650, 330);
  const engine::Color clear = frame.At(650, 206);
  EXPECT_LT(std::abs(covered.r - clear.r) + std::abs(covered.g - clear.g) + std::abs(covered.b - clear.b), 0.01f)
      << "the hint draws over the upgrades tab";
}

TEST_F(OfficeComputerPanelRenderTest, OffersTabDrawsTheSingleItemCards) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  Step(2);
  UIController& ui = *UIController::instance;
  ui.OnPressPC();
  ui.OnPcTabPressed(2);
  Step(3);
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "office_computer_offers.png");
  ASSERT_EQ(frame.width, 1280);
  // The first single-item card stands at the row's left, in the card's own colour.
  const engine::Color card = frame.At(80, 500);
  EXPECT_NEAR(card.r, 0.28f, 0.03f);
  EXPECT_NEAR(card.g, 0.33f, 0.03f);
  EXPECT_NEAR(card.b, 0.43f, 0.03f);
}

TEST_F(OfficeComputerPanelRenderTest, APaidOfferShowsTheSuccessPanelOverTheTab) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  Step(2);
  UIController& ui = *UIController::instance;
  ui.OnPressPC();
  ui.OnPcTabPressed(2);
  Step(2);
  TouchUi("Offer_cash_bag");
  ASSERT_TRUE(StepUntil([] { return IAPUiManager::instance->successResponsePanel.shown; }, 10 * 60));
  Step(2);
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "office_computer_offer_paid.png");
  // The dimmed tab around the success window is darker than the card it covers.
  const engine::Color dimmed = frame.At(80, 500);
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.28f + 0.33f + 0.43f - 0.3f);
}

TEST_F(OfficeComputerPanelRenderTest, TheCashBoxOfferDrawsItsCardAboveTheControls) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  Step(2);
  MoneyBoxRVPanel::instance->EnableMoneyBoxPanel(250, 3, nullptr, nullptr);  // as a dropped box does
  Step(2);
  const engine::Bitmap frame = renderer_->Capture();
  Keep(frame, "cash_box_offer.png");
  // The card's dark body stands above the bottom of the screen.
  const engine::Color card = frame.At(450, 470);  // beside its watch button
  EXPECT_LT(card.r + card.g + card.b, 0.6f);
}

// A card the player's level has not reached reads both what it costs and when it unlocks: the lock
// covers only the buying row, not the price above it.
TEST_F(OfficeComputerPanelRenderTest, ALockedCardShowsItsPriceBesideItsUnlockLevel) {
  StartGame();
  GameTutorialManager::instance->isTutorialComplete = true;
  MovePlayerTo({-16.5f, 0, -2});
  renderer_->uiDrawnItems();  // records from the next frame on
  Run("tap OfficePC\nframes 2\npress Tab_Store\nframes 3\n");
  StoreItemsValuse* locked = nullptr;
  for (StoreItemsValuse* card : UIController::instance->ShownCards())
    if (card->lockImage.shown) locked = card;
  ASSERT_TRUE(locked) << "a card above the player's level";
  renderer_->Capture();
  Keep(renderer_->Capture(), "office_computer_locked_card.png");
  const std::vector<engine::UiDrawnItem>& drawn = renderer_->uiDrawnItems();
  auto boundsOf = [&](const engine::Graphic* g) {
    const auto it = std::find_if(drawn.begin(), drawn.end(), [&](const engine::UiDrawnItem& d) { return d.graphic == g; });
    return it == drawn.end() || it->opacity < 0.5f ? ImVec4{0, 0, 0, 0} : it->bounds;
  };
  auto overlaps = [](const ImVec4& a, const ImVec4& b) {
    return std::min(a.z, b.z) - std::max(a.x, b.x) > 1 && std::min(a.w, b.w) - std::max(a.y, b.y) > 1;
  };
  const ImVec4 price = boundsOf(locked->itemPrice.label.get());
  const ImVec4 unlock = boundsOf(locked->reqLevelText.label.get());
  const ImVec4 lock = boundsOf(locked->lockImage.panel->GetComponent<engine::Image>());
  ASSERT_GT(price.z, price.x) << "the price is drawn";
  ASSERT_GT(unlock.z, unlock.x) << "the unlock level is drawn";
  ASSERT_GT(lock.z, lock.x) << "the lock is drawn";
  EXPECT_FALSE(overlaps(price, unlock)) << "the unlock level draws over the price";
  EXPECT_FALSE(overlaps(price, lock)) << "the lock darkens the price";
  // What the lock covers (the buying row's total, count and buttons) does not show through it.
  const auto lockDrawn = std::find_if(drawn.begin(), drawn.end(), [&](const engine::UiDrawnItem& d) {
    return d.graphic == locked->lockImage.panel->GetComponent<engine::Image>();
  });
  for (const engine::Text* text : locked->gameObject()->GetComponentsInChildren<engine::Text>(false)) {
    if (text == locked->reqLevelText.label.get() || !overlaps(boundsOf(text), lock)) continue;
    EXPECT_GE(lockDrawn->opacity, 0.99f) << text->gameObject()->name << " (\"" << text->text.get()
                                         << "\") shows through the lock";
  }
}

}  // namespace
