// Robberies in the real game scene: the countdown and its levels, a thief from its spawn to its
// arrest by the broom or a guard and its pickup by the police, an escape and the recovery video,
// the Thief Buster, the first-robbery explanation, and the street's traffic and siren.
#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/serialization_manager.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "premises/controlsmanager.h"
#include "premises/player_weapons_interaction.h"
#include "staff/emplayees_save_data.h"
#include "staff/car_mover_for_thieve.h"
#include "staff/guard_controller.h"
#include "staff/police_arrest_system.h"
#include "staff/security_guard_manager.h"
#include "staff/theif_manager.h"
#include "staff/theifcontroller.h"
#include "store/car_mover.h"
#include "store/car_spawner.h"
#include "store/police_siren.h"
#include "staff/staff_scene_test.h"
#include "ui/robbery_hud.h"

using namespace game;

namespace {

// Fixture for robberies played in the running scene. A test opens the bank with a chosen amount of
// cash, cuts the countdown short, then steps the game until the thief, guards, police or panel
// reach the awaited state. Conditions are set by writing the managers' public fields directly, so
// the order counts: the scene has to be started before a helper touches an instance, and a thief
// exists only once StartRobbery has returned it.
class RobberyTest : public testing_support::StaffSceneTest {
 protected:
  TheifManager& Robbery() { return *TheifManager::instance; }
  RobberyHud& RHud() { return *RobberyHud::instance; }
  // The open bank with the first-robbery explanation already seen (its own test shows it).
  void OpenBank(int cash, bool introSeen = true) {
    StartOpenBank();
    Bank().bankSaveableData->openStatus = true;
    // Written as 0 or 1 on each call, so no test depends on the value an earlier one left in the
    // prefs.
    engine::Prefs::SetInt(TheifManager::kIntroPref, introSeen ? 1 : 0);
    Player().playerCash = cash;
    MovePlayerTo({0, 0, -9});
  }
  // The countdown run out: the robbery starts and its thief appears.
  Theifcontroller* StartRobbery() {
    // A hundredth of a second is less than one frame of a sixtieth, so the countdown runs out on
    // the next step.
    Robbery().theifSpawnTimer = 0.01f;
    // ASSERT cannot be used here because it returns void. A failed EXPECT lets the function go on,
    // so the last line checks the list again before front() and returns null, which the callers
    // assert on.
    EXPECT_TRUE(StepUntil([&] { return Robbery().LiveThieves() > 0; }, 120));
    Step(2);  // the alert follows the thief's first frame
    return Robbery().LiveThieves() > 0 ? Robbery().totalThiefsSpawned.front().get() : nullptr;
  }
  // Asks for activeInHierarchy, so a panel that is itself active under a hidden parent counts as
  // not shown. A reference that was never set counts as hidden too.
  bool Shown(const UiPanel& p) { return p.panel && p.panel->activeInHierarchy(); }
  // Walks up to the thief and taps it with the broom as a player does.
  void HitWithBroom(Theifcontroller* thief) {
    // The position is read at the moment of the call, since the thief may be walking. The player
    // is put on the floor 1.6 units to the -z side of it, then turned to face it so that the tap
    // lands. The blow follows about half a second after the tap, so callers step on before they
    // read health or an arrest.
    const engine::Vec3 at = thief->transform()->position();
    MovePlayerTo({at.x, 0, at.z - 1.6f});
    Run("look-at thief\ntap thief\n");
  }
};

TEST_F(RobberyTest, TheLevelFollowsTheCashAndSetsTheCountdown) {
  OpenBank(0);
  struct Case {
    int cash;
    TheftLevel level;
    float factor;
  };
  // Each limit is tried from both sides: 3000 is still the first level and 3001 the second, 10000
  // still the second and 10001 the third.
  for (const Case& c : {Case{3000, TheftLevel::TheftLevel1, 1.f}, Case{3001, TheftLevel::TheftLevel2, 1.2f},
                        Case{10000, TheftLevel::TheftLevel2, 1.2f}, Case{10001, TheftLevel::TheftLevel3, 1.5f}}) {
    Player().playerCash = c.cash;
    Robbery().UpdatedTheftLevel();
    EXPECT_EQ(Robbery().theftLevel, c.level) << c.cash;
    // A higher level shortens the wait, because the factor divides it: a 120 s timer would become
    // 100 s at 1.2 and 80 s at 1.5.
    EXPECT_FLOAT_EQ(Robbery().GetSpawnTimer(), Robbery().initialSpawnTimer / c.factor) << c.cash;
    // The enum counts from 0, so the share is 5, 10 and 15 percent for the three levels.
    EXPECT_FLOAT_EQ(Robbery().GetTheftPercentage(), 5.f * static_cast<float>(static_cast<int>(c.level) + 1));
  }
  // Part seconds are dropped, not rounded: 119.98 shows as 1 minute 59, and half a second as zero.
  EXPECT_EQ(TheifManager::ClockText(119.98f), "01 : 59");
  EXPECT_EQ(TheifManager::ClockText(120), "02 : 00");
  EXPECT_EQ(TheifManager::ClockText(0.5f), "00 : 00");
}

TEST_F(RobberyTest, TheCountdownRunsOnlyWhileTheBankIsOpenAndWaitsForFiftyCash) {
  OpenBank(49);
  Bank().bankSaveableData->openStatus = false;
  Robbery().theifSpawnTimer = 5;
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Robbery().theifSpawnTimer, 5) << "frozen while the bank is closed";
  Bank().bankSaveableData->openStatus = true;
  Robbery().theifSpawnTimer = 0.01f;
  Step(2);
  EXPECT_FALSE(Robbery().startRobberyTimer) << "below 50 cash there is nothing to rob";
  // A countdown that ends with too little cash is wound back up instead of staying at zero. Two
  // steps later it still reads above 9.9, which is why the timer has to be cut short again below
  // for the try with 50.
  EXPECT_GT(Robbery().theifSpawnTimer, 9.9f);
  Player().playerCash = 50;
  Robbery().theifSpawnTimer = 0.01f;
  Step(2);
  EXPECT_TRUE(Robbery().startRobberyTimer);
}

TEST_F(RobberyTest, ABroomedThiefIsArrestedAndThePoliceReturnItsLootOnce) {
  OpenBank(5000);
  // Capturing starts before the robbery so that the count of payback lines further down covers the
  // thief's whole life.
  engine::LogCapture log;
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  EXPECT_EQ(Events("thiefspawned"), 1);
  EXPECT_TRUE(Shown(RHud().theifTimeContainer));
  EXPECT_EQ(testing_support::DrawnText(engine(), RHud().theifCountText), "1");
  ASSERT_TRUE(StepUntil([&] { return thief->stolen; }, 90 * 60)) << "reaches its rob point";
  EXPECT_EQ(thief->AmountStolen, 500) << "10% of 5000 at the second level";
  EXPECT_EQ(Player().playerCash, 4500);
  // Just the minutes are compared, since the seconds depend on how long the thief took to walk in.
  EXPECT_EQ(testing_support::DrawnText(engine(), RHud().theifTimer).substr(0, 4), "01 :");

  HitWithBroom(thief);
  EXPECT_TRUE(Controlsmanager::instance->weaponsInteraction->Swinging()) << "the broom is out";
  StepSeconds(0.6);
  EXPECT_FALSE(Controlsmanager::instance->weaponsInteraction->Swinging()) << "and put away after half a second";
  ASSERT_TRUE(thief->isArrested);
  EXPECT_FALSE(Shown(RHud().theifTimeContainer)) << "an arrest hides the robbery panel";

  // The police destroy the thief's object, after which the plain pointer must not be used. The Ref
  // turns false at that moment, so it serves as the sign that the pickup is over.
  engine::Ref<Theifcontroller> kept = thief;
  ASSERT_TRUE(StepUntil([&] { return !kept; }, 120 * 60)) << "the police take it away";
  EXPECT_EQ(Player().playerCash, 5000) << "the loot came back, once";
  EXPECT_EQ(log.Count("Robbery changes cash by +500"), 1);
  ASSERT_TRUE(StepUntil([&] { return !Robbery().startRobberyTimer; }, 30 * 60)) << "the robbery ends";
  EXPECT_FALSE(Shown(RHud().recoverTheftMoneyBtn)) << "nothing got away";
  ASSERT_TRUE(StepUntil([&] { return engine().Find("police_car") == nullptr; }, 60 * 60)) << "the car drives off";
  // Cash is read again once the car has gone, so a second payback during the drive away would show
  // as 5500.
  EXPECT_EQ(Player().playerCash, 5000);
  EXPECT_FALSE(PoliceArrestSystem::instance->moveToDestroyPoint) << "the destroy point takes no later thief";
}

TEST_F(RobberyTest, AnEscapedThiefKeepsItsLootUntilTheRecoveryVideoWithinFifteenSeconds) {
  OpenBank(300);
  // Both the running clock and the value it starts from are set, so the robbery lasts 25 s whether
  // or not its start reloads the clock.
  Robbery().robberyDuration = Robbery().initialRobberyTime = 25;
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  ASSERT_TRUE(StepUntil([&] { return thief->stolen; }, 25 * 60));
  EXPECT_EQ(thief->AmountStolen, 50) << "5% of 300 is 15: the minimum is taken";
  EXPECT_EQ(Player().playerCash, 250);
  ASSERT_TRUE(StepUntil([&] { return !Robbery().startRobberyTimer; }, 120 * 60)) << "it runs for an exit and the robbery ends";
  EXPECT_EQ(Robbery().totalRobberyAmount, 50);
  EXPECT_EQ(Events("thiefescaped_stolen"), 1);
  ASSERT_TRUE(Shown(RHud().recoverTheftMoneyBtn));
  TouchUi("RecoverTheftMoneyButton");
  ASSERT_TRUE(StepUntil([&] { return Player().playerCash == 300; }, 10 * 60)) << "the video pays back what was taken";
  EXPECT_EQ(Message(), "Successfully recovered your stolen money of $50");
  EXPECT_FALSE(Shown(RHud().recoverTheftMoneyBtn));
  // Calls the reward a second time by hand, as a repeated video callback would. The amount has to
  // be used up by the first payment, or the cash would rise to 350.
  Robbery().TheftMoneyRecoverSuccess();
  EXPECT_EQ(Player().playerCash, 300) << "only once";
}

TEST_F(RobberyTest, TheThiefIsOutlinedAFifthOfASecondAfterItAppears) {
  OpenBank(60);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  const engine::Outline* outline = thief->gameObject()->GetComponent<engine::Outline>();
  ASSERT_TRUE(outline);
  // StartRobbery returns two steps after the thief appears, about 0.03 s, so the outline is still
  // off here. The further 0.2 s carries it past the fifth of a second.
  EXPECT_FALSE(outline->enabled());
  StepSeconds(0.2);
  EXPECT_TRUE(outline->enabled());
}

TEST_F(RobberyTest, AThiefNeverTakesMoreThanThereIs) {
  OpenBank(60);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  // Lowered after the spawn because a robbery does not start below 50 cash. Five percent of 30 is
  // under 2, the minimum lifts that to 50, and the cash there is caps it at 30.
  Player().playerCash = 30;  // spent while the thief walks in
  ASSERT_TRUE(StepUntil([&] { return thief->robberyPointReached; }, 60 * 60));
  EXPECT_EQ(thief->AmountStolen, 30) << "the minimum of 50 is more than there was";
  EXPECT_EQ(Player().playerCash, 0);
}

TEST_F(RobberyTest, AThiefFindsNothingInAnEmptyTillAndCountsAsNotHavingStolen) {
  OpenBank(60);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  Player().playerCash = 0;
  // Waits for the thief to arrive, not for the theft: with an empty till the stolen flag stays
  // false and waiting on it would run into the limit.
  ASSERT_TRUE(StepUntil([&] { return thief->robberyPointReached; }, 60 * 60));
  EXPECT_FALSE(thief->stolen);
  EXPECT_EQ(Player().playerCash, 0);
}

TEST_F(RobberyTest, TheRecoverButtonGoesAfterFifteenSeconds) {
  OpenBank(300);
  Robbery().robberyDuration = Robbery().initialRobberyTime = 15;
  ASSERT_TRUE(StartRobbery());
  ASSERT_TRUE(StepUntil([&] { return !Robbery().startRobberyTimer; }, 120 * 60));
  ASSERT_TRUE(Shown(RHud().recoverTheftMoneyBtn));
  // The two waits close in on the limit from both sides: the button is still there at 14.8 s and
  // gone at 15.2 s.
  StepSeconds(14.8);
  EXPECT_TRUE(Shown(RHud().recoverTheftMoneyBtn));
  StepSeconds(0.4);
  EXPECT_FALSE(Shown(RHud().recoverTheftMoneyBtn));
}

TEST_F(RobberyTest, TheBroomIsRefusedOnTheTrolleyWithinItsCooldownAndOnAnArrestedThief) {
  OpenBank(5000);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  // The broom takes 2 health and a thief at 2 or less is arrested, so 6 goes to 4 with a stagger
  // and then to 2 with the arrest.
  thief->maxHealth = thief->currentHealth = 6;  // a tough one: its first hit staggers it instead of arresting
  GameController::instance->isMountedOnTrolley = true;
  HitWithBroom(thief);
  EXPECT_FALSE(thief->getHit) << "no swing from the trolley";
  GameController::instance->isMountedOnTrolley = false;
  HitWithBroom(thief);
  EXPECT_TRUE(thief->getHit);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(thief->currentHealth, 4);
  HitWithBroom(thief);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(thief->currentHealth, 4) << "within 1.5 s of the last hit the broom does nothing";
  // With the two waits of 0.6 s this makes at least 2.2 s since the first accepted swing, so the
  // 1.5 s cooldown is over and the next hit counts.
  StepSeconds(1);
  EXPECT_TRUE(thief->isExiting) << "after its stop a staggered thief makes for the exit";
  HitWithBroom(thief);
  StepSeconds(0.6);
  EXPECT_TRUE(thief->isArrested) << "4 - 2 is at or below 2";
  HitWithBroom(thief);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(thief->currentHealth, 2) << "an arrested thief takes no more hits";
}

TEST_F(RobberyTest, WithTwoGuardsTheFirstHiredChasesAndArrestsTheThief) {
  OpenBank(5000);
  // The second place is filled before the first on purpose. A choice by place number would then
  // pick the other guard, so the test can tell it from a choice by order of hiring.
  GuardController* first = static_cast<GuardController*>(Hire(1, 1));
  GuardController* second = static_cast<GuardController*>(Hire(1, 0));
  ASSERT_TRUE(first && second);
  StepSeconds(1);
  EXPECT_EQ(first->guardActiveState, GuardState::Petroling);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  StepSeconds(7.2);
  EXPECT_EQ(first->nearestThief.get(), thief);
  EXPECT_EQ(second->nearestThief.get(), nullptr);
  EXPECT_NE(second->guardActiveState, GuardState::Chasing);
  ASSERT_TRUE(StepUntil([&] { return thief->isArrested; }, 60 * 60)) << "the guard catches it";
  // Tells this arrest from one by the broom, which sets isArrested as well.
  EXPECT_TRUE(thief->hitByGuard);
  ASSERT_TRUE(StepUntil([&] { return first->guardActiveState != GuardState::Chasing; }, 3 * 60)) << "and goes back on patrol";
}

TEST_F(RobberyTest, AGuardHitsWithinOneAndAHalfUnitsOnly) {
  OpenBank(5000);
  GuardController* guard = static_cast<GuardController*>(Hire(1, 0));
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(guard && thief);
  StepSeconds(0.5);
  // The miss is tried first, because a hit at 1.5 would change the thief before the longer gap
  // could be tested on it.
  for (const float gap : {1.51f, 1.5f}) {
    // With the agents switched off neither figure walks, so the gap set below holds while the
    // guard decides. This is repeated for each gap in case the first round changed it.
    thief->agent->SetEnabled(false);
    guard->agent->SetEnabled(false);
    thief->transform()->SetPosition({0, 0, 0});
    guard->transform()->SetPosition({gap, 0, 0});
    guard->nearestThief = thief;
    StepSeconds(0.3);
    EXPECT_EQ(thief->getHit, gap <= 1.5f) << gap;
  }
}

TEST_F(RobberyTest, AGuardHiredInTheHiringTabPatrolsItsCircuitAndIsSaved) {
  OpenBank(5000);
  OpenHiringTab(EmployeeManager::kSecurityGuardDept);
  Press("HireEntry_1_0");
  Press("HireConfirmButton");
  ASSERT_EQ(SecurityGuardManager::instance->HiredGuards(), 1);
  GuardController* guard = SecurityGuardManager::instance->securityStaffHired.front();
  EXPECT_FALSE(SecurityGuardManager::instance->securityGuards[0].securityGuardRV->activeSelf()) << "its placeholder hides";
  ASSERT_EQ(guard->patrolPoints.size(), 4u);
  // Round its circuit: 0, 1, 2, ... with a pause at each point.
  std::vector<int> visited;
  for (int i = 0; i < 30 * 60 && visited.size() < 3; ++i) {
    Step();
    // A pause lasts many frames, so a point is noted just when its index differs from the last one
    // noted. That makes one entry per stop.
    if (guard->guardActiveState == GuardState::Waiting && (visited.empty() || visited.back() != guard->currentPatrolIndex))
      visited.push_back(guard->currentPatrolIndex);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(Staff().SaveData());
  auto saved = SerializationManager::LoadFile<EmplayeesSaveData>(EmplayeesSaveData::kKey);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->savedEmployees.size(), 1u);
  EXPECT_EQ(saved->savedEmployees[0].employeeType, static_cast<int>(EmployeeType::SecurityGuard));
}

TEST_F(RobberyTest, TheThiefBusterHiresAGuardForPointEightFiveDays) {
  OpenBank(5000);
  ASSERT_TRUE(StartRobbery());
  ASSERT_TRUE(Shown(RHud().thiefBusterBtn)) << "no guard hired, so the button is offered";
  TouchUi("ThiefBusterButton");
  ASSERT_TRUE(StepUntil([&] { return SecurityGuardManager::instance->HiredGuards() == 1; }, 10 * 60));
  EXPECT_EQ(Message(), "SecurityGuard hired");
  EXPECT_FALSE(Shown(RHud().thiefBusterBtn));
  GuardController* guard = SecurityGuardManager::instance->securityStaffHired.front();
  // A day is 4 minutes here, so 0.85 of one is 204 s. The 1 s of slack leaves room for duty
  // already used since the hire.
  EXPECT_NEAR(guard->savableData->remDutyTime, 0.85f * 4 * 60, 1.f);
  EXPECT_EQ(Events("theifbusteraquired"), 1);
  ASSERT_TRUE(StepUntil([&] { return guard->nearestThief; }, 2 * 60)) << "it goes for the thief at once";
}

TEST_F(RobberyTest, NoThiefBusterWhenEveryGuardPlaceIsTaken) {
  OpenBank(5000);
  Hire(1, 0);
  Hire(1, 1);
  ASSERT_TRUE(StartRobbery());
  EXPECT_FALSE(Shown(RHud().thiefBusterBtn));
  // The button is hidden, so the reward is called directly, as when a video ends after the last
  // place was filled. It must report the full house and add no third guard.
  SecurityGuardManager::instance->ThiefBusterRewardSuccess();
  EXPECT_EQ(Message(), "No free guard place for the Thief Buster.") << "a late reward is not lost silently";
  EXPECT_EQ(SecurityGuardManager::instance->HiredGuards(), 2);
}

TEST_F(RobberyTest, TheFirstRobberyExplainsItselfOnceAndPausesTheThieves) {
  OpenBank(5000, false);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  // The panel is due about four seconds in: still hidden at 3.8 s, shown at 4.2 s.
  StepSeconds(3.8);
  EXPECT_FALSE(Shown(RHud().theifInstructionPanel));
  StepSeconds(0.4);
  ASSERT_TRUE(Shown(RHud().theifInstructionPanel));
  EXPECT_TRUE(Robbery().theifPaused);
  const float clock = Robbery().robberyDuration;
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Robbery().robberyDuration, clock) << "the clock stands while the panel shows";
  TouchUi("ThiefIntroClose");
  EXPECT_FALSE(Robbery().theifPaused);
  EXPECT_EQ(engine::Prefs::GetInt(TheifManager::kIntroPref), 1);
  HitWithBroom(thief);
  ASSERT_TRUE(StepUntil([&] { return !Robbery().startRobberyTimer; }, 150 * 60));
  ASSERT_TRUE(StartRobbery());
  // Five seconds is past the moment the panel opened in the first robbery, so its absence now
  // means the saved pref held it back.
  StepSeconds(5);
  EXPECT_FALSE(Shown(RHud().theifInstructionPanel)) << "later robberies never show it";
}

TEST_F(RobberyTest, CarsComeEveryTwoSecondsAndTheirRoutesQueueAgainAtTheEnd) {
  StartGame();
  CarSpawner* traffic = engine().FindObjectOfType<CarSpawner>();
  ASSERT_TRUE(traffic);
  ASSERT_EQ(traffic->carSpawnInfos.size(), 4u);
  auto cars = [&] { return static_cast<int>(engine().FindObjectsOfType<CarMover>().size()); };
  // Play started a moment ago: the count steps up by one at each 2 s tick.
  const int now = cars();
  StepSeconds(2);
  EXPECT_EQ(cars(), std::min(4, now + 1));
  // Together with the 2 s before, this leaves time for four ticks, enough to fill the four routes
  // even from an empty street.
  StepSeconds(6);
  EXPECT_EQ(cars(), 4) << "one car per route";
  EXPECT_TRUE(traffic->carQueue.empty());
  // The car's removal and its route's return to the queue may fall in different frames, so either
  // one ends the wait. The short step after it lets the other follow.
  ASSERT_TRUE(StepUntil([&] { return !traffic->carQueue.empty() || cars() < 4; }, 40 * 60));
  StepSeconds(0.1);
  ASSERT_FALSE(traffic->carQueue.empty());
  EXPECT_EQ(traffic->carQueue.front(), 0u) << "the first route's car ends first and queues again";
}

TEST_F(RobberyTest, ThePoliceCarWaitsFiveSecondsThenLeavesAtItsOwnSpeedHoweverOftenItIsSent) {
  StartGame();
  engine::GameObject* car = engine::Instantiate("police_car", {0, 0, -19}, engine::Quat{1, 0, 0, 0});
  engine::GameObject* exit = engine().CreateObject("Exit");
  exit->transform().SetPosition({100, 0, -19});
  auto* mover = car->GetComponent<CarMoverForThieve>();
  ASSERT_TRUE(mover);
  mover->MoveToExit(exit);
  mover->MoveToExit(exit);  // each officer of a pickup sends it once
  StepSeconds(4.9);
  EXPECT_FLOAT_EQ(car->transform().position().x, 0) << "it waits first";
  // Six seconds in all: five of waiting and one of driving at 5 units a second, so x is about 5.
  // If the second call doubled the speed it would be about 10, well outside the tolerance.
  StepSeconds(1.1);
  EXPECT_NEAR(car->transform().position().x, 5, 0.6f) << "5 units a second, not twice that";
}

TEST_F(RobberyTest, TheSirenLoopsWithinFiftyFiveUnitsOfThePlayerEachTimeTheCarComesNear) {
  StartGame();
  MovePlayerTo({0, 0, -15});
  engine::GameObject* car = engine::Instantiate("police_car", {0, 0, -19}, engine::Quat{1, 0, 0, 0});
  ASSERT_TRUE(car);
  Step(1);
  PoliceSiren* siren = car->GetComponentInChildren<PoliceSiren>();
  ASSERT_TRUE(siren && siren->audioSource);
  const engine::Vec3 player = engine().FindWithTag("Player")->transform().position();
  for (const float d : {54.f, 56.f, 54.f}) {
    // The siren sits at an offset inside the car. Taking that offset away puts the siren itself,
    // not the car's origin, d units from the player.
    car->transform().SetPosition(player + engine::Vec3{d, 0, 0} - siren->transform()->localPosition.get());
    Step(2);
    const engine::AudioSource& source = *siren->audioSource;
    EXPECT_EQ(source.enabled(), d <= 55) << d;
    EXPECT_EQ(source.isPlaying(), d <= 55) << d << ": heard again when it comes back near";
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name, "sounds/siren.wav");
    EXPECT_TRUE(source.loop);
  }
}

TEST_F(RobberyTest, TheAlarmTheBroomAndTheThiefsHitAreHeardOnTheirOwnSourcesButNotWithSoundOff) {
  OpenBank(5000);
  Theifcontroller* thief = StartRobbery();
  ASSERT_TRUE(thief);
  const engine::AudioSource& alarm = *Robbery().alarm;
  EXPECT_TRUE(alarm.isPlaying()) << "the alarm sounds as the thief comes in";
  EXPECT_EQ(alarm.clip->name, "sounds/alarm.wav");

  thief->currentHealth = 8;  // a tougher thief than the authored one staggers twice before it is arrested
  HitWithBroom(thief);
  const auto* broom = Controlsmanager::instance->weaponsInteraction->Broom->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(broom && broom->isPlaying()) << "the swing is heard";
  EXPECT_EQ(broom->clip->name, "sounds/broom_swing.wav");
  StepSeconds(0.55);  // the blow lands half a second into the swing
  ASSERT_FALSE(thief->isArrested);
  ASSERT_TRUE(thief->audioSource && thief->audioSource->isPlaying());
  EXPECT_EQ(thief->audioSource->clip->name, "sounds/hit.wav");
  EXPECT_EQ(thief->audioSource->spatialBlend, 1) << "heard where the thief stands";

  // Sound is switched off through the menus as a player would do it. Resume has to come last, or
  // the game would stay paused for the second swing.
  Run("press PauseButton\npress PausePanel/Settings\npress soundBtn\npress SettingPanel/Close\npress Resume\n");
  ASSERT_FALSE(SoundController::instance->isSoundOn);
  // Lets the broom's cooldown pass. A refused swing would be silent anyway and would prove nothing
  // about the sound setting.
  StepSeconds(1.5);
  HitWithBroom(thief);
  StepSeconds(0.55);
  EXPECT_FALSE(broom->isPlaying());
  EXPECT_FALSE(thief->audioSource->isPlaying()) << "sound switched off silences the world's sounds too";
}

}  // namespace
