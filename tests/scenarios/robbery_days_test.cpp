// Several game days in the open bank with a guard on duty and the robberies as authored: every
// thief that comes ends (arrested and taken away, or escaped), no thief, guard or officer stands
// still while it should be walking, and the player's cash never goes below 0.
//
// CI runs three game days; LARKFIELD_ROBBERY_RUN_MINUTES sets another length.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/prefs.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/guard_controller.h"
#include "staff/police_officer_mover.h"
#include "staff/staff_scene_test.h"
#include "staff/theif_manager.h"
#include "staff/theifcontroller.h"
#include "support/run_length.h"

using namespace game;

namespace {

double RunMinutes() { return testing_support::RunLength("LARKFIELD_ROBBERY_RUN_MINUTES", 12); }

class RobberyDaysTest : public testing_support::StaffSceneTest {
 protected:
  static uint64_t Key(const engine::Object* o) { return uint64_t{o->Id().index} << 32 | o->Id().generation; }
  struct Seen {
    engine::Vec3 at;
    double still = 0;
  };
  // Seconds each walking figure has not moved; `walking` says whether it means to move now.
  void Watch(const engine::Behaviour* figure, bool walking, double dt, const char* what) {
    const uint64_t key = Key(figure);
    Seen& seen = seen_[key];
    const engine::Vec3 at = figure->transform()->position();
    if (!walking || glm::distance(seen.at, at) > 0.05f) seen = {at, 0};
    else seen.still += dt;
    EXPECT_LT(seen.still, 40) << what << " " << figure->gameObject()->name << " stands still while walking";
    worst_ = std::max(worst_, seen.still);
  }
  std::map<uint64_t, Seen> seen_;
  double worst_ = 0;
};

TEST_F(RobberyDaysTest, EveryThiefEndsNoFigureIsStuckAndCashStaysAtOrAboveZero) {
  OpenFurnishedBank(2, 1, 6);
  Bank().bankSaveableData->openStatus = true;
  GameTutorialManager::instance->isTutorialComplete = true;
  engine::Prefs::SetInt(TheifManager::kIntroPref, 1);
  Player().playerLevel = 10;
  Player().playerCash = 2000;
  Hire(1, 0, 10);
  MovePlayerTo({-16, 0, 0});  // in the office, out of the way

  std::set<uint64_t> spawned, live;
  int ended = 0, robberies = 0;
  bool wasRunning = false;
  const double step = 0.25;
  const double seconds = RunMinutes() * 60;
  double t = 0;
  for (; t < seconds || TheifManager::instance->startRobberyTimer; t += step) {
    ASSERT_LT(t, seconds + 400) << "the last robbery never ended";
    StepSeconds(step);
    const bool running = TheifManager::instance->startRobberyTimer;
    robberies += running && !wasRunning;
    wasRunning = running;
    ASSERT_GE(Player().playerCash, 0) << "at " << t << " s";
    std::set<uint64_t> now;
    for (const auto& thief : TheifManager::instance->totalThiefsSpawned) {
      if (!thief) continue;
      now.insert(Key(thief.get()));
      spawned.insert(Key(thief.get()));
      const bool walking = !thief->isHit && (!thief->isArrested || thief->isEscorted) && !TheifManager::instance->theifPaused;
      Watch(thief.get(), walking, step, "thief");
    }
    for (uint64_t k : live) ended += !now.count(k);
    live = now;
    for (auto* guard : engine::FindObjectsOfType<GuardController>()) {
      const bool walking = guard->agent && guard->agent->enabled() && !guard->agent->isStopped &&
                           (guard->guardActiveState == GuardState::Petroling || guard->guardActiveState == GuardState::Chasing);
      Watch(guard, walking, step, "guard");
    }
    for (auto* officer : engine::FindObjectsOfType<PoliceOfficerMover>())
      Watch(officer, officer->target && officer->agent && officer->agent->enabled(), step, "officer");
  }
  RecordProperty("robberies", robberies);
  RecordProperty("thieves", static_cast<int>(spawned.size()));
  RecordProperty("longestStillSeconds", static_cast<int>(worst_));
  EXPECT_GE(robberies, 2) << "robberies come one after another";
  EXPECT_EQ(static_cast<int>(spawned.size()), ended) << "every thief that came has ended";
  EXPECT_TRUE(live.empty());
}

}  // namespace
