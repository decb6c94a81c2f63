// The HUD's rewarded offers pressed as a player presses them: offline the thief buster and the cash
// box send their no-internet events and ask for no video; the cash box's watched video runs its
// box's action once; a restocker placeholder leaves the hiring offer on screen and its payer alone.
#include <gtest/gtest.h>

#include "services/internet_connectivity.h"
#include "staff/staff_scene_test.h"
#include "support/rewarded_videos.h"
#include "support/screen_ui.h"
#include "ui/hiring_rv_panel.h"
#include "ui/money_box_rv_panel.h"
#include "ui/robbery_hud.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

class HudOffersTest : public testing_support::StaffSceneTest {
 protected:
  UIController& Ui() { return *UIController::instance; }
  void SetUp() override {
    StaffSceneTest::SetUp();
    SeedFinishedTutorial();
    StartOpenBank(3);
  }
  std::string Drawn(const std::string& name) { return testing_support::DrawnText(engine(), name); }
  void GoOffline() { InternetConnectivity::instance->InterNetAvailable = false; }
  size_t VideosAsked() { return testing_support::RewardedVideosAsked(); }
  void FailNextVideo() { testing_support::FailNextRewardedVideo(); }
  // A box's offer as a dropped box makes it on the player's tap.
  void OfferCashBox(int* paid, int* failed) {
    MoneyBoxRVPanel::instance->EnableMoneyBoxPanel(
        250, 3, [paid](const std::string&) { ++*paid; }, [failed](const std::string&) { ++*failed; });
    Step();
  }
};

TEST_F(HudOffersTest, OfflineTheThiefBusterAndTheCashBoxOpenTheNoInternetPanelAndAskForNoVideo) {
  ASSERT_NE(RobberyHud::instance, nullptr);
  RobberyHud::instance->thiefBusterBtn.SetShown(true);  // as the robbery manager shows it
  int paid = 0, failed = 0;
  OfferCashBox(&paid, &failed);
  GoOffline();
  const size_t asked = VideosAsked();

  TouchUi("ThiefBusterButton");
  EXPECT_EQ(Events("Clicthiefbuster_no_net"), 1);
  EXPECT_EQ(Events("watchthiefbbusterad"), 0);
  EXPECT_TRUE(Ui().turnInternetOnPanel.shown);
  Ui().CloseNoNetPanel();
  Step();

  TouchUi("CashBoxOffer/Card/WatchVideo");
  EXPECT_EQ(Events("ClickMoneybox_no_net"), 1);
  EXPECT_EQ(Events("ClickMoneybox"), 0);
  StepSeconds(3);
  EXPECT_EQ(VideosAsked(), asked);
  EXPECT_TRUE(RobberyHud::instance->thiefBusterBtn.shown) << "the button stays for when the network is back";
  EXPECT_EQ(paid + failed, 0);

  // Back online, the same offer still pays its box.
  InternetConnectivity::instance->InterNetAvailable = true;
  Ui().CloseNoNetPanel();
  Step();
  TouchUi("CashBoxOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return paid == 1; }, 10 * 60));
  EXPECT_EQ(VideosAsked(), asked + 1);
}

TEST_F(HudOffersTest, TheCashBoxOfferShowsItsTermsAndAVideoRunsTheBoxActionOnce) {
  int paid = 0, failed = 0;
  OfferCashBox(&paid, &failed);
  EXPECT_EQ(Drawn("CashBoxOffer/Card/Heading"), "STASH OF CASH");
  EXPECT_EQ(Drawn("CashBoxOffer/Card/Amount"), "$250");
  EXPECT_EQ(Drawn("CashBoxOffer/Card/Videos/Count"), "3");

  TouchUi("CashBoxOffer/Card/WatchVideo");
  EXPECT_EQ(Events("ClickMoneybox"), 1);
  ASSERT_TRUE(StepUntil([&] { return paid == 1; }, 10 * 60));
  EXPECT_EQ(Events("moneyboxcashcollected"), 1);
  EXPECT_EQ(Drawn("CashBoxOffer/Card/Heading"), "") << "the panel closes";

  // A failed video: the failure event and action, the facade's message, nothing paid.
  OfferCashBox(&paid, &failed);
  FailNextVideo();
  TouchUi("CashBoxOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return failed == 1; }, 10 * 60));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Events("failmoneyboxnoAd"), 1);
  EXPECT_FALSE(MoneyBoxRVPanel::instance->moneyBoxPanel.shown);
  EXPECT_FALSE(Message().empty()) << "the facade's message shows";
}

TEST_F(HudOffersTest, ARestockerPlaceholderLeavesTheShownHiringOfferAndItsPayerAlone) {
  int cleanerPaid = 0, restockerPaid = 0;
  Ui().EnableHiringPanel(EmployeeType::Cleaner, "", 1.0f, 2, [&](const std::string&) { ++cleanerPaid; }, nullptr);
  Ui().EnableHiringPanel(EmployeeType::StoreRestocker, "Stocker", 1.0f, 1,
                          [&](const std::string&) { ++restockerPaid; }, nullptr);
  Step();
  EXPECT_EQ(HiringRVPanel::instance->headingText.text, "Hire A Cleaner");
  TouchUi("HiringOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return cleanerPaid + restockerPaid > 0; }, 10 * 60));
  StepSeconds(2);
  EXPECT_EQ(cleanerPaid, 1);
  EXPECT_EQ(restockerPaid, 0);
}

}  // namespace
