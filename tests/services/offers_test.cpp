// The offers catalogue's texts and menu amount, and the office computer's offers tab driven by a
// player: a watched video pays the offer's cash and says so; a failed one shows its message for 2 s.
#include <gtest/gtest.h>

#include "services/iap_ui_manager.h"
#include "services/store_manager.h"
#include "staff/staff_scene_test.h"
#include "support/rewarded_videos.h"
#include "support/screen_ui.h"

using namespace game;

namespace {

RewardItem Reward(int amount, const char* desc, RewardType type = RewardType::Currency) {
  RewardItem r;
  r.rewardType = type;
  r.amount = amount;
  r.rewardDesc = desc;
  return r;
}

// Rewards are joined with commas and a final "and": three of them read "Get 1 A, 2 B and 3 C". The
// success text is built from the Currency rewards alone, so the 10 Blitz is promised in the
// description but missing from the report. An empty list gives an empty description, while the
// success text keeps its fixed ending, leading space included.
TEST(OfferTexts, DescribeEveryRewardAndReportOnlyThePaidOnes) {
  struct Case {
    std::vector<RewardItem> rewards;
    const char* description;
    const char* success;
  };
  const Case cases[] = {
      {{}, "", " received Successfully"},
      {{Reward(500, "Cash")}, "Get 500 Cash", "500Cash received Successfully"},
      {{Reward(500, "Cash"), Reward(10, "Blitz", RewardType::Blitz)}, "Get 500 Cash and 10 Blitz",
       "500Cash received Successfully"},
      {{Reward(1, "A"), Reward(2, "B"), Reward(3, "C")}, "Get 1 A, 2 B and 3 C", "1A, 2B and 3C received Successfully"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since both expectations run for every row of the table.
    SCOPED_TRACE(c.description);
    EXPECT_EQ(OfferDescription(c.rewards), c.description);
    EXPECT_EQ(OfferSuccessText(c.rewards), c.success);
  }
}

class StoreCatalogueTest : public testing_support::EngineTest {};

// The amount comes from the first reward of the entry at index 1, and falls back to 40 whenever
// that entry or its rewards are missing. After OnUpdateRVCashPrice(90) the getter answers 90, no
// longer the catalogue's 75.
TEST_F(StoreCatalogueTest, TheMenuVideoPaysTheSecondOffersFirstRewardOr40) {
  auto* store = engine().CreateObject("Store")->AddComponent<StoreManager>();
  InAppProduct plain;
  EXPECT_EQ(store->GetCashRVAmount(), 40) << "empty catalogue";
  store->inAppProducts = {plain};
  EXPECT_EQ(store->GetCashRVAmount(), 40) << "a single entry";
  store->inAppProducts.push_back(plain);
  EXPECT_EQ(store->GetCashRVAmount(), 40) << "a second entry without rewards";
  store->inAppProducts[1].rewards = {Reward(75, "Cash")};
  EXPECT_EQ(store->GetCashRVAmount(), 75);
  store->OnUpdateRVCashPrice(90);
  EXPECT_EQ(store->GetCashRVAmount(), 90);
}

class OffersTabTest : public testing_support::StaffSceneTest {
 protected:
  void SetUp() override {
    StaffSceneTest::SetUp();
    SeedFinishedTutorial();
    StartOpenBank(3);
  }
  // A text whose panel is hidden comes back as "", which is how the tests below tell the open
  // sub-panel from the others.
  std::string Drawn(const std::string& name) { return testing_support::DrawnText(engine(), name); }
  int Cash() { return Player().playerCash; }
  void FailNextVideo() { testing_support::FailNextRewardedVideo(); }
  IAPUiManager& Tab() { return *IAPUiManager::instance; }
};

TEST_F(OffersTabTest, TheCashButtonOpensTheSingleItemsWithTheCatalogueTextsAndAVideoPaysTheOffer) {
  TouchUi("CashContainer");
  EXPECT_EQ(Tab().currentSubPanelId, 2);
  EXPECT_EQ(Drawn("Offer_cash_bag/Heading"), "BAG OF CASH");
  EXPECT_EQ(Drawn("Offer_cash_bag/Description"), "Get 150 Cash");
  EXPECT_EQ(Drawn("Offer_starter_pack/Heading"), "") << "another category's sub-panel is hidden";

  // Read before the press, because the payment arrives at some point while the video is being
  // stepped through.
  const int before = Cash();
  TouchUi("Offer_cash_bag");
  ASSERT_TRUE(StepUntil([&] { return Tab().successResponsePanel.shown; }, 10 * 60));
  EXPECT_EQ(Cash(), before + 150);
  EXPECT_EQ(Drawn("OfferSuccessPanel/Message"), "150Cash received Successfully");
  EXPECT_EQ(Events("IAPBtn_2"), 1);
  // Keeps the game running after the payout, so that a late second payment for the same video
  // would show up.
  StepSeconds(3);
  EXPECT_EQ(Cash(), before + 150) << "one video pays once";
  TouchUi("OfferSuccessClose");
  EXPECT_FALSE(Tab().successResponsePanel.shown);

  // The reverse of the check above: the starter pack's texts are now drawn and the cash bag's are
  // gone.
  TouchUi("OfferCategory_0");
  EXPECT_EQ(Drawn("Offer_starter_pack/Description"), "Get 500 Cash");
  EXPECT_EQ(Drawn("Offer_cash_bag/Heading"), "");
}

TEST_F(OffersTabTest, AFailedVideoShowsItsMessageForTwoSecondsOnceAndPaysNothing) {
  TouchUi("CashContainer");
  const int before = Cash();
  // Has to come before the press, as it decides the outcome of the next video to be shown.
  FailNextVideo();
  TouchUi("Offer_pocket_cash");
  ASSERT_TRUE(StepUntil([&] { return Tab().failureResponsePanel.shown; }, 10 * 60));
  const std::string message = Drawn("OfferFailurePanel/Message");
  // Without this, the later comparison could pass by matching one empty text against another.
  EXPECT_FALSE(message.empty());
  // Taken once the panel is up. The second failure comes about 1 s later; had it restarted the 2
  // s, the panel would close near 3.0, well outside the 0.1 tolerance.
  const double opened = engine().time().time();
  StepSeconds(1);
  Tab().OnFailPurchase("second failure");  // a second answer within the 2 s
  EXPECT_EQ(Drawn("OfferFailurePanel/Message"), message) << "only the first message shows";
  ASSERT_TRUE(StepUntil([&] { return !Tab().failureResponsePanel.shown; }));
  EXPECT_NEAR(engine().time().time() - opened, 2.0, 0.1);
  EXPECT_EQ(Cash(), before);
  EXPECT_FALSE(Tab().successResponsePanel.shown);
}

}  // namespace
