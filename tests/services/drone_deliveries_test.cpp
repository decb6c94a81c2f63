// Drone deliveries in the real game scene: the first delivery once the player's spending reaches
// 500, a cycle of three over different paths 40 s + 1 s apart, a box opened by a player's videos
// that pays a second after the last, deliveries resumed in a later game scene, and the hoverboards'
// long cooldown after three rentals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/online_services_seam.h"
#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner_player.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "premises/player_vechicle.h"
#include "premises/playervehicle_interaction.h"
#include "services/drone.h"
#include "services/internet_connectivity.h"
#include "services/monetization_manager.h"
#include "services/moneyboxes.h"
#include "services/rotatereward.h"
#include "support/bank_scene_test.h"
#include "support/rewarded_videos.h"
#include "support/screen_ui.h"
#include "ui/bill_board.h"
#include "ui/money_box_rv_panel.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

class DroneDeliveriesTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    SeedFinishedTutorial();
  }
  static MonetizationManager& Manager() { return *MonetizationManager::instance; }
  static Drone& TheDrone() { return *Manager().deliveryDrone->GetComponent<Drone>(); }
  static bool DroneOut() { return Manager().deliveryDrone->activeSelf(); }
  std::vector<Moneyboxes*> Boxes() { return engine().FindObjectsOfType<Moneyboxes>(); }
  // The path the drone flies now, by its place in the manager's list.
  static int PathFlown() {
    const auto& paths = Manager().droneSpawnPoints;
    for (size_t i = 0; i < paths.size(); ++i)
      if (!TheDrone().waypoints.empty() && paths[i].wavepoints.front() == TheDrone().waypoints.front()) return static_cast<int>(i);
    return -1;
  }
  // The player's spending goes from 499 to 500 with one more cash spent.
  void SpendTheFiveHundredth() {
    Player().playerTotalSpending = 499;
    Player().playerCash = 100;
    PlayerDataManager::instance->UpdateCash(-1);
  }
  // What a world label shows: nothing while it or its parents are hidden.
  static std::string Drawn(const engine::Ref<engine::TextMesh>& text) {
    return text && text->isActiveAndEnabled() ? text->text : "";
  }
  // Steps until the drone has dropped its box and is back, hidden.
  bool StepUntilDroneBack() { return StepUntil([] { return !DroneOut(); }, 90 * 60); }
  bool StepUntilLanded() {
    return StepUntil([&] {
      const std::vector<Moneyboxes*> boxes = Boxes();
      return !boxes.empty() && std::all_of(boxes.begin(), boxes.end(), [](Moneyboxes* b) { return b->IsLanded(); });
    }, 90 * 60);
  }
  // Lands one box of the kind asked, walks up to it and aims at it as a person does, then checks
  // that its count of videos left is drawn in the open view (35 px: half the digit's height).
  void ExpectCountInOpenView(bool safe) {
    StartGame();
    if (safe) Manager().briefcase = Manager().safe;
    else Manager().safe = Manager().briefcase;
    SpendTheFiveHundredth();
    ASSERT_TRUE(StepUntilLanded());
    Moneyboxes& box = *Boxes().front();
    const std::string name = box.gameObject()->name;
    Run("walk-to " + name + "\nlook-at " + name + "/" + (safe ? "Dial" : "Lid") + "\nframes 2");
    ASSERT_FALSE(testing_support::DrawnText(engine(), "CashBoxOffer/Card/WatchVideo/Label").empty()) << "the offer is up";
    ASSERT_EQ(Drawn(box.totalAdsText), std::to_string(box.requiredRVToUnlocked));
    ASSERT_NE(engine::Camera::main(), nullptr);
    ASSERT_NE(engine::script_actions::FindTarget(engine(), "HUDCanvas/LevelContainer"), nullptr);
    ASSERT_NE(engine::script_actions::FindTarget(engine(), "CashBoxOffer/Card"), nullptr);
    const engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(box.totalAdsText->transform()->position());
    const engine::Vec2 count(p.x, p.y);
    auto rectOf = [&](const char* path) { return engine::script_actions::FindTarget(engine(), path)->GetComponent<engine::RectTransform>()->screenRect(); };
    const engine::Rect topBar = rectOf("HUDCanvas/LevelContainer"), card = rectOf("CashBoxOffer/Card");
    EXPECT_GT(p.z, 0) << "in front of the camera";
    EXPECT_LT(count.y + 35, topBar.y) << "the count at y " << count.y << " is under the top bar from " << topBar.y;
    EXPECT_FALSE(card.Contains(count)) << "the card covers the count at " << count.x << ", " << count.y;
  }
};

TEST_F(DroneDeliveriesTest, TheFiveHundredthSpentSendsTheDroneOnceAndItsBoxLandsSpinningAndGlowing) {
  StartGame();
  ASSERT_FALSE(DroneOut());
  SpendTheFiveHundredth();
  EXPECT_EQ(Player().playerTotalSpending, -1);
  StepSeconds(0.9);
  EXPECT_FALSE(DroneOut()) << "the delivery starts 1 s after the mark";
  StepSeconds(0.2);
  ASSERT_TRUE(DroneOut());
  const int path = PathFlown();
  ASSERT_GE(path, 0);
  EXPECT_TRUE(Manager().droneSpawnPoints[static_cast<size_t>(path)].isPathUsed);
  const engine::GameObject* carried = Manager().moneyItemToSpawn == 1 ? TheDrone().Safe.get() : TheDrone().briefcase.get();
  EXPECT_TRUE(carried->activeSelf()) << "the drawn box hangs under the drone";

  BuyBank();  // 5000 more spent: the mark is already set
  EXPECT_EQ(OnlineServicesSeam::droneDeliveriesStarted, 1);
  EXPECT_EQ(PathFlown(), path) << "no second delivery takes the drone off its path";

  ASSERT_TRUE(StepUntilLanded());
  Step();
  ASSERT_EQ(Boxes().size(), 1u);
  Moneyboxes& box = *Boxes().front();
  const engine::Vec3 drop = Manager().droneSpawnPoints[static_cast<size_t>(path)].wavepoints.back()->transform().position();
  EXPECT_NEAR(box.transform()->position().x, drop.x, 0.5f);
  EXPECT_NEAR(box.transform()->position().z, drop.z, 0.5f);
  EXPECT_LT(box.transform()->position().y, 0.3f) << "fallen to the pavement";
  EXPECT_FALSE(carried->activeSelf());
  EXPECT_EQ(box.gameObject()->GetComponent<engine::Rigidbody>(), nullptr) << "a landed box no longer falls";
  EXPECT_TRUE(box.gameObject()->GetComponent<Rotatereward>()->isActiveAndEnabled());
  EXPECT_TRUE(box.glowEffect->activeInHierarchy());
  EXPECT_EQ(Drawn(box.totalAdsText), std::to_string(box.requiredRVToUnlocked));
  const float yaw = box.transform()->eulerAngles().y;
  StepSeconds(1);
  EXPECT_GT(std::abs(box.transform()->eulerAngles().y - yaw), 20.0f) << "it spins at 50 degrees a second";

  ASSERT_TRUE(StepUntilDroneBack());
  EXPECT_EQ(Manager().totalDroneArrived, 1);
  EXPECT_TRUE(Manager().startResponeDroneTimer);
  EXPECT_NEAR(Manager().reSpawnDroneTimer, 40, 0.1);
}

TEST_F(DroneDeliveriesTest, ACycleFliesThreeDifferentPathsThenWaitsForItsBoxesAndTheLongCooldown) {
  StartGame();
  Manager().droneSpawnPoints.resize(3);
  Manager().reSpawnDroneTimerInitial = 20;  // the authored cooldown is minutes long
  SpendTheFiveHundredth();
  std::set<int> paths;
  double lastReturn = 0;
  for (int delivery = 0; delivery < 3; ++delivery) {
    const double asked = engine().time().time();
    ASSERT_TRUE(StepUntil([] { return DroneOut(); }, 60 * 60)) << "delivery " << delivery;
    const double waited = engine().time().time() - (delivery == 0 ? asked : lastReturn);
    EXPECT_NEAR(waited, delivery == 0 ? 1 : 41, 0.1) << "delivery " << delivery;
    paths.insert(PathFlown());
    ASSERT_TRUE(StepUntilDroneBack());
    lastReturn = engine().time().time();
  }
  EXPECT_EQ(paths.size(), 3u) << "no path twice in a cycle";
  EXPECT_EQ(Manager().totalDroneArrived, 3);
  EXPECT_FALSE(Manager().startResponeDroneTimer) << "the cycle waits for its boxes";
  StepSeconds(60);
  EXPECT_FALSE(DroneOut());
  ASSERT_TRUE(StepUntilLanded());
  ASSERT_EQ(Boxes().size(), 3u);

  // Each box's last video: the third opened frees the paths and starts the long cooldown.
  for (Moneyboxes* box : Boxes()) {
    box->totalRVWatched = box->requiredRVToUnlocked - 1;
    box->OnSuccessRV();
  }
  EXPECT_EQ(Manager().totalMoneyBoxesAdsWatched, 0) << "counted to three, then reset";
  EXPECT_EQ(Manager().totalDroneArrived, 0);
  EXPECT_TRUE(std::none_of(Manager().droneSpawnPoints.begin(), Manager().droneSpawnPoints.end(),
                           [](const auto& p) { return p.isPathUsed; }));
  const double reset = engine().time().time();
  ASSERT_TRUE(StepUntil([] { return DroneOut(); }, 60 * 60));
  EXPECT_NEAR(engine().time().time() - reset, 21, 0.1) << "the long cooldown, then the 1 s of a delivery";
}

TEST_F(DroneDeliveriesTest, AThreeVideoSafeCountsDownAtEachVideoAndPaysASecondAfterTheThird) {
  StartGame();
  Manager().briefcase = Manager().safe;  // the safe whichever box is drawn
  SpendTheFiveHundredth();
  ASSERT_TRUE(StepUntilLanded());
  Moneyboxes& box = *Boxes().front();
  ASSERT_EQ(box.requiredRVToUnlocked, 3);
  const std::string name = box.gameObject()->name;
  Run("walk-to " + name + "\nlook-at " + name + "\nframes 2");
  EXPECT_EQ(testing_support::DrawnText(engine(), "CashBoxOffer/Card/Amount"), "$" + std::to_string(box.cashReward));
  EXPECT_EQ(testing_support::DrawnText(engine(), "CashBoxOffer/Card/Videos/Count"), "3");
  EXPECT_EQ(Drawn(box.totalAdsText), "3");

  const int cash = Player().playerCash;
  for (const char* left : {"2", "1"}) {
    const int watched = box.totalRVWatched;
    TouchUi("CashBoxOffer/Card/WatchVideo");
    ASSERT_TRUE(StepUntil([&] { return box.totalRVWatched == watched + 1; }, 10 * 60));
    Run("look-at " + name + "\nframes 2");
    EXPECT_EQ(Drawn(box.totalAdsText), left);
  }
  // A failed video changes nothing on the box.
  const size_t asked = testing_support::RewardedVideosAsked();
  testing_support::FailNextRewardedVideo();
  TouchUi("CashBoxOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return Events("failmoneyboxnoAd") == 1; }, 10 * 60));
  EXPECT_GT(testing_support::RewardedVideosAsked(), asked);
  StepSeconds(1);
  EXPECT_EQ(box.totalRVWatched, 2);
  EXPECT_EQ(Drawn(box.totalAdsText), "1");
  EXPECT_EQ(Player().playerCash, cash);

  Run("look-at " + name + "\nframes 2");
  TouchUi("CashBoxOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return box.IsOpened(); }, 10 * 60));
  engine::Ref<Moneyboxes> opened(&box);
  EXPECT_EQ(Drawn(box.totalAdsText), "") << "the label goes with the last video";
  EXPECT_NE(box.gameObject()->GetComponent<BillBoard>(), nullptr) << "the open box turns to the camera";
  EXPECT_FALSE(box.gameObject()->GetComponent<Rotatereward>()->isActiveAndEnabled());
  EXPECT_EQ(Player().playerCash, cash) << "paid a second later";
  StepSeconds(0.8);
  EXPECT_EQ(Player().playerCash, cash);
  StepSeconds(0.3);
  EXPECT_EQ(Player().playerCash, cash + 500);
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.instructionsText), "$500 Reward collected!");
  EXPECT_FALSE(opened) << "the box is gone";
  EXPECT_EQ(Manager().totalMoneyBoxesAdsWatched, 1);
}

// The lid stays shut while the box falls; once it has landed it lifts open to show the cash and
// drops shut again, over and over.
TEST_F(DroneDeliveriesTest, TheLidOfALandedBoxLiftsOpenAndShutsAgain) {
  StartGame();
  SpendTheFiveHundredth();
  ASSERT_TRUE(StepUntil([&] { return !Boxes().empty(); }, 90 * 60));
  Moneyboxes& box = *Boxes().front();
  ASSERT_TRUE(box.lid);
  const engine::Transform& lid = box.lid->transform();
  auto lifted = [&] { return glm::degrees(glm::angle(lid.localRotation.get())); };
  float liftedWhileFalling = 0;
  ASSERT_TRUE(StepUntil([&] {
    liftedWhileFalling = std::max(liftedWhileFalling, lifted());
    return box.IsLanded();
  }, 90 * 60));
  EXPECT_LT(liftedWhileFalling, 0.5f) << "shut while it falls";
  ASSERT_TRUE(StepUntil([&] { return lifted() > 20; }, 3 * 60)) << "it opens after landing";
  EXPECT_GT(lid.localPosition.get().z, 0.1f) << "hinged at its back edge: the lid moves forward as it swings up";
  ASSERT_TRUE(StepUntil([&] { return lifted() < 0.5f; }, 2 * 60)) << "and drops shut";
  ASSERT_TRUE(StepUntil([&] { return lifted() > 20; }, 3 * 60)) << "then lifts again";
}

// Aimed at from where a walk stops, the box's count of videos left shows in the open view: not
// under the top bar nor under the offer card.
TEST_F(DroneDeliveriesTest, TheCountOverALandedSafeIsInTheOpenViewOfAPlayerAimingAtIt) { ExpectCountInOpenView(true); }
TEST_F(DroneDeliveriesTest, TheCountOverALandedBriefcaseIsInTheOpenViewOfAPlayerAimingAtIt) { ExpectCountInOpenView(false); }

TEST_F(DroneDeliveriesTest, OfflineTheBoxsOfferMakesWayForTheNoInternetPanelAndComesBackWhenItCloses) {
  StartGame();
  SpendTheFiveHundredth();
  ASSERT_TRUE(StepUntilLanded());
  const std::string name = Boxes().front()->gameObject()->name;
  Run("walk-to " + name + "\nlook-at " + name + "\nframes 2");
  InternetConnectivity::instance->InterNetAvailable = false;
  const size_t asked = testing_support::RewardedVideosAsked();
  TouchUi("CashBoxOffer/Card/WatchVideo");
  Step(2);
  EXPECT_TRUE(UIController::instance->turnInternetOnPanel.shown);
  EXPECT_EQ(testing_support::DrawnText(engine(), "CashBoxOffer/Card/Heading"), "") << "no card over the panel";
  EXPECT_EQ(testing_support::RewardedVideosAsked(), asked);
  EXPECT_EQ(Boxes().front()->totalRVWatched, 0);
  TouchUi("NoNetPanel/Close");
  Step(2);
  EXPECT_EQ(testing_support::DrawnText(engine(), "CashBoxOffer/Card/Heading"), "STASH OF CASH") << "still looked at";
}

class DroneDeliveriesInTheTutorial : public DroneDeliveriesTest {
 protected:
  void SetUp() override { testing_support::BankSceneTest::SetUp(); }
};

// A new player's bank purchase passes the mark, so the first box lands while the tutorial asks for
// the bank's name. The card does not come up under the naming panel nor under the guided steps'
// dimming; once the player is free to look around again, the box still aimed at offers itself and
// its video counts.
TEST_F(DroneDeliveriesInTheTutorial, TheFirstBoxWaitsForTheNamingPanelAndTheGuidedStepsThenOpens) {
  StartGame();
  Manager().briefcase = Manager().safe;  // the safe whichever box is drawn: a cube from every side
  Player().playerCash = Bank().bankProperties.bankPrice;
  Run("swipe 1.5\nkey W 2.5\nwalk-to BankSign\ntap BankSign");
  ASSERT_TRUE(StepUntilLanded());
  Moneyboxes& box = *Boxes().front();
  engine::GameObject* naming = engine::script_actions::FindTarget(engine(), "GameTutorialManager/TutorialButtons/NamePanel");
  ASSERT_TRUE(naming && naming->activeInHierarchy()) << "the box lands during the naming step";
  // Set-up: the landed box put where the player looks, as if it had dropped there.
  const engine::Transform& view = *engine::Camera::main()->transform();
  const engine::Vec3 ahead = view.position() + glm::normalize(view.forward()) * 2.0f;
  box.transform()->SetPosition({ahead.x, ahead.y - 0.35f, ahead.z});
  const std::string heading = "CashBoxOffer/Card/Heading";
  Step(3);
  EXPECT_EQ(testing_support::DrawnText(engine(), heading), "") << "no card under the naming panel";

  Run("press GameTutorialManager/TutorialButtons/NamePanel/Confirm\nwait 1\n"
      "press GameTutorialManager/TutorialButtons/NamePanel/Confirm\nwait 1");
  ASSERT_FALSE(naming->activeInHierarchy());
  EXPECT_EQ(testing_support::DrawnText(engine(), heading), "") << "no card under the guided step's dimming";

  Run("press TutorialToolsButton\nwait 1\npress Tool_DustBin\nwait 1");
  EXPECT_EQ(testing_support::DrawnText(engine(), heading), "STASH OF CASH") << "the box still looked at offers itself";
  Run("press CashBoxOffer/Card/WatchVideo");
  ASSERT_TRUE(StepUntil([&] { return box.totalRVWatched == 1; }, 10 * 60));
  EXPECT_EQ(Drawn(box.totalAdsText), "2");
}

TEST_F(DroneDeliveriesTest, ALaterGameSceneResumesTheDeliveriesOfAPlayerPastTheMark) {
  BootMenu();
  CurrentPlayer()->playerTotalSpending = -1;
  EnterGame();
  StepUntilStarted();
  ASSERT_TRUE(StepUntil([] { return DroneOut(); }, 3 * 60)) << "the start-up resumes the deliveries";
  EXPECT_GE(PathFlown(), 0);
  EXPECT_EQ(OnlineServicesSeam::droneDeliveriesStarted, 0) << "no second spending mark";
}

TEST_F(DroneDeliveriesTest, AfterThreeRentalsTheBoardsStayAwayForTheAuthoredCooldown) {
  StartGame();
  EXPECT_FLOAT_EQ(Manager().reSpawnTimerVehicleInitial, 120) << "the start-up keeps the authored cooldown";
  engine::GameObject* boardObject = engine().Find("HoverBoard");
  PlayerVechicle& board = *boardObject->GetComponent<PlayerVechicle>();
  MovePlayerTo({-8, 0, -14});
  Manager().totalHoverBoardsAdsWatched = 2;
  for (int i = 0; i < board.requiredRVToUnlocked; ++i) board.OnSuccessRV();  // the rental's videos paid
  ASSERT_TRUE(PlayervehicleInteraction::instance->IsRiding());
  EXPECT_EQ(Manager().totalHoverBoardsAdsWatched, 3);
  StepSeconds(1);
  TouchUi("ExitVehicleBtn");
  ASSERT_FALSE(PlayervehicleInteraction::instance->IsRiding());
  // Left where the player stepped off, unlit until the boards respawn.
  auto* outline = boardObject->GetComponent<engine::Outline>();
  EXPECT_FALSE(outline->enabled());
  StepSeconds(100);
  EXPECT_FALSE(outline->enabled()) << "not back after 15 s once three rentals were counted";
  StepSeconds(21);
  EXPECT_TRUE(boardObject->activeSelf());
  EXPECT_TRUE(outline->enabled());
  EXPECT_EQ(Manager().totalHoverBoardsAdsWatched, 0) << "the count starts again";
}

}  // namespace
