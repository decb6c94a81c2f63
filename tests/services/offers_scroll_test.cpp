// The offers tab with more offers than its row shows: the hidden ones cannot be pressed until a
// finger drags the row along or the mouse wheel turns over it, and the row stops at its ends.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/iap_ui_manager.h"
#include "services/store_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

class OffersScrollTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    SeedFinishedTutorial();
    BootMenu();
    // Three more single items than the authored three: the row is wider than the tab.
    std::vector<InAppProduct>& catalogue = StoreManager::Instance->inAppProducts;
    const InAppProduct pocket = catalogue[1];
    for (int i = 0; i < 3; ++i) {
      InAppProduct extra = pocket;
      extra.productID = "extra_" + std::to_string(i);
      catalogue.push_back(extra);
    }
    EnterGame();
    StepUntilStarted();
    TouchUi("CashContainer");  // opens the offers tab on the single items
  }
  // The single items' sub-panel, the scroll view around their row.
  static engine::GameObject& Row() {
    return *IAPUiManager::instance->iapSubPanels[2].iapProductContainer->transform().parent()->gameObject();
  }
  engine::ScrollRect& Scroll() { return *Row().GetComponent<engine::ScrollRect>(); }
  engine::Vec2 RowCentre() { return engine::RectTransform::Of(Row())->screenRect().center(); }
  bool Pressable(const char* offer) { return FingerPress(*engine().Find(offer)); }
  // A finger put down on the row and drawn `dx` pixels sideways over half a second.
  void Drag(float dx) {
    auto& input = engine::InputSystem::Of(engine());
    engine::Vec2 at = RowCentre();
    input.InjectTouch(7, engine::TouchPhase::Began, at);
    Step();
    for (int i = 0; i < 30; ++i) {
      at.x += dx / 30;
      input.InjectTouch(7, engine::TouchPhase::Moved, at);
      Step();
    }
    input.InjectTouch(7, engine::TouchPhase::Ended, at);
    Step(2);
  }
  void Wheel(float notches) {
    auto& input = engine::InputSystem::Of(engine());
    input.InjectMouseMove(RowCentre());
    input.InjectScroll({0, notches});
    Step(2);
  }
};

TEST_F(OffersScrollTest, ADragBringsTheLastOfferIntoReachAndTheWheelTakesTheRowBack) {
  EXPECT_FLOAT_EQ(Scroll().normalizedPosition().x, 0) << "the row starts at its first offer";
  EXPECT_FALSE(Pressable("Offer_extra_2")) << "beyond the tab's right edge";

  Drag(-2000);
  EXPECT_FLOAT_EQ(Scroll().normalizedPosition().x, 1) << "stopped at the row's end";
  const int cash = Player().playerCash;
  ASSERT_TRUE(Pressable("Offer_extra_2"));
  ASSERT_TRUE(StepUntil([&] { return IAPUiManager::instance->successResponsePanel.shown; }, 10 * 60));
  EXPECT_EQ(Player().playerCash, cash + 40) << "the offer a person reached pays";
  TouchUi("OfferSuccessClose");

  Wheel(-1);
  EXPECT_FLOAT_EQ(Scroll().normalizedPosition().x, 1) << "turning on toward the end moves nothing";
  Wheel(2);
  const float back = Scroll().normalizedPosition().x;
  EXPECT_GT(back, 0);
  EXPECT_LT(back, 1) << "a notch at a time";
  Wheel(50);
  EXPECT_FLOAT_EQ(Scroll().normalizedPosition().x, 0);
  EXPECT_TRUE(Pressable("Offer_pocket_cash"));
}

}  // namespace
