// The robbery manager: the countdown to the next robbery, the robbery clock, the thieves' creation
// and the stolen money's recovery.
#include "staff/theif_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "bank/bank_manager.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "staff/guard_controller.h"
#include "staff/robbery_cash.h"
#include "staff/security_guard_manager.h"
#include "staff/theifcontroller.h"
#include "ui/game_tutorial_manager.h"
#include "ui/robbery_hud.h"

namespace game {

// Alternates between a countdown to the next robbery and the robbery itself, with
// startRobberyTimer telling which is on. Update runs CountDown until it launches StartRobbery,
// then RunClock each frame until no thief is left and EndRobbery resets both timers. Thieves put
// themselves on totalThiefsSpawned, take themselves off it, and add what they carried off to
// totalRobberyAmount; the manager uses these to decide when to stop and what can be paid back.
// InitilizeTheifManager must come first, as Update does nothing before it.
TheifManager* TheifManager::instance = nullptr;
REGISTER_COMPONENT(TheifManager);

namespace {
constexpr const char* kLockerArea = "Serve_LockerCustomer";

bool BankOpen() { return BankManager::instance && BankManager::instance->IsBusinessOpend(); }
RobberyHud* Hud() { return RobberyHud::instance; }

// Indexes of the rob points a thief may choose: entry 1 always, entry 0 only while the bank is open.
std::vector<size_t> RobCandidates(const std::vector<engine::Ref<engine::GameObject>>& points) {
  // With the bank closed and fewer than two points the list is empty, so callers check for that
  // before drawing.
  std::vector<size_t> out;
  if (BankOpen() && !points.empty()) out.push_back(0);
  if (points.size() >= 2) out.push_back(1);
  return out;
}
}  // namespace

void TheifManager::ReadFields(engine::FieldReader& f) {
  f("avlTheifs", avlTheifs)("ThiefSpawnPoints", ThiefSpawnPoints)("RobPoints", RobPoints)("exitPoints", exitPoints);
  f("freeRoomPoints", freeRoomPoints)("robberyDuration", robberyDuration)("theifSpawnTimer", theifSpawnTimer);
  f("alarm", alarm);
}

void TheifManager::Awake() { engine::TakeNewestInstance(instance, this); }
void TheifManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void TheifManager::InitilizeTheifManager() {
  // The authored values are kept before the timer is overwritten. A second call could take an
  // already shortened timer as the new base.
  initialSpawnTimer = theifSpawnTimer;
  initialRobberyTime = robberyDuration;
  UpdatedTheftLevel();
  theifSpawnTimer = SpawnTimerFor(theftLevel);
  startRobberyTimer = false;
  isInitilized = true;
}

void TheifManager::UpdatedTheftLevel() {
  const int cash = PlayerCashNow();
  // Both limits belong to the lower level: 3000 in cash is still level 1, 3001 is level 2, and
  // 10001 is level 3.
  theftLevel = cash <= 3000 ? TheftLevel::TheftLevel1 : cash <= 10000 ? TheftLevel::TheftLevel2 : TheftLevel::TheftLevel3;
  theifCount = 1;
}

// With the default of 300 seconds the levels wait 300, 250 and 200 seconds. Dividing the stored
// initial value, not the running timer, keeps repeated calls from shrinking it further.
float TheifManager::SpawnTimerFor(TheftLevel level) const {
  switch (level) {
    case TheftLevel::TheftLevel1: return initialSpawnTimer;
    case TheftLevel::TheftLevel2: return initialSpawnTimer / 1.2f;
    case TheftLevel::TheftLevel3: return initialSpawnTimer / 1.5f;
  }
  return initialSpawnTimer;
}

float TheifManager::GetSpawnTimer() {
  theifSpawnTimer = SpawnTimerFor(theftLevel);
  return theifSpawnTimer;
}

std::string TheifManager::ClockText(float remainingSeconds) {
  // The clock can end a frame slightly below zero, so it is clamped first. 125.7 seconds gives 2
  // minutes and 5 seconds, written 02 : 05.
  const float s = std::max(0.f, remainingSeconds);
  const int minutes = static_cast<int>(std::floor(s / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(s, 60.f)));
  return fmt::format("{:02} : {:02}", minutes, seconds);
}

int TheifManager::LiveThieves() const {
  // A thief queued for destruction can still have a valid reference, so it is left out by its own
  // test.
  return static_cast<int>(std::count_if(totalThiefsSpawned.begin(), totalThiefsSpawned.end(),
                                        [](const engine::Ref<Theifcontroller>& t) { return t && !t->gameObject()->IsDestroyPending(); }));
}

void TheifManager::Update() {
  if (!isInitilized || theifPaused) return;
  std::erase_if(totalThiefsSpawned, [](const engine::Ref<Theifcontroller>& t) { return !t; });
  if (!startRobberyTimer) {
    CountDown();
    if (!startRobberyTimer) return;
  }
  RunClock();
}

void TheifManager::CountDown() {
  const GameTutorialManager* tutorial = GameTutorialManager::instance;
  // The countdown holds its value while the bank is closed or the locker area's tutorial is
  // unfinished.
  if (BankOpen() && tutorial && tutorial->IsAreaTutorialComplete(kLockerArea))
    theifSpawnTimer -= engine::GameTime().deltaTime();
  if (theifSpawnTimer > 0) return;
  if (PlayerCashNow() < kLowCash) {
    // With less than 50 in cash the robbery is put off in steps of 10 seconds of counted time.
    theifSpawnTimer += 10;
    return;
  }
  // Set before the routine starts so that Update goes over to the clock and does not launch a
  // second robbery on the next frame.
  startRobberyTimer = true;
  StartRoutine(StartRobbery());
}

void TheifManager::RunClock() {
  const float dt = engine::GameTime().deltaTime();
  if (robberyDuration > 0) {
    robberyDuration -= dt;
    if (RobberyHud* hud = Hud()) hud->theifTimer.SetText(ClockText(robberyDuration));
  } else {
    if (RobberyHud* hud = Hud(); hud && hud->theifTimeContainer.shown) {
      hud->theifTimeContainer.SetShown(false);
      hud->thiefBusterBtn.SetShown(false);
    }
    // A thief that has not got out (or been taken away) long after the clock ran out can no
    // longer get anywhere: it leaves the premises so the robbery ends.
    overrun_ += dt;
    if (overrun_ >= kOverrunSeconds && LiveThieves() > 0) {
      engine::log::Warning("{} thief(s) still on the premises {:.0f} s after the robbery clock; removed", LiveThieves(),
                           kOverrunSeconds);
      // LeaveThePremises makes a thief erase itself from totalThiefsSpawned, so the loop walks a
      // copy.
      const auto left = totalThiefsSpawned;
      for (const auto& t : left)
        if (t) t->LeaveThePremises();
    }
  }
  // The 10 seconds of grace keep the robbery from ending before its first thief has registered: a
  // 120 second clock must drop below 110.
  if (LiveThieves() == 0 && robberyDuration < initialRobberyTime - 10) EndRobbery();
}

engine::Routine TheifManager::StartRobbery() {
  // Cleared at the start of a robbery, not at its end, because the recovery payment reads these
  // after EndRobbery.
  totalRobberyAmount = 0;
  recoverPaid_ = false;
  overrun_ = 0;
  startRobberyTimer = true;
  UpdatedTheftLevel();
  if (RobberyHud* hud = Hud()) {
    hud->theifTimeContainer.SetShown(true);
    hud->theifTimer.SetText(ClockText(robberyDuration));
    const bool buster = SecurityGuardManager::instance && SecurityGuardManager::instance->CanShowThiefBusterBtn();
    hud->thiefBusterBtn.SetShown(buster);
  }
  theftPercentagePerTheif = GetTheftPercentage() / static_cast<float>(std::max(1, theifCount));
  // Points are drawn from a copy and removed, so thieves start at different places until the list
  // runs out and is refilled.
  std::vector<engine::Ref<engine::GameObject>> points = ThiefSpawnPoints;
  for (int i = 0; i < theifCount; ++i) {
    if (points.empty()) points = ThiefSpawnPoints;
    if (avlTheifs.empty() || points.empty()) break;
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())));
    const engine::TemplateRef& templ = avlTheifs[std::min(static_cast<size_t>(i), avlTheifs.size() - 1)];
    SpawnThief(templ, points[pick]);
    points.erase(points.begin() + static_cast<std::ptrdiff_t>(pick));
    if (i % 2 == 0) co_await engine::NextFrame{};
  }
  engine::log::Info("Robbery starts: {} thief(s), {:.0f}% of the cash each", theifCount, theftPercentagePerTheif);
  if (theifCount == 1) {
    RobberyMessage("Thief Alert!");
    RobberyEvent("thiefspawned");
    if (engine::Prefs::GetInt(kIntroPref, 0) == 0) Invoke([this] { CheckThiefInstructionPanel(); }, 4);
  } else {
    RobberyMessage("Thieves Gang Alert!");
    RobberyEvent("thiefgangspawned");
  }
  UpdateGuardCount();
  Invoke([this] { AssigntoGuard(); }, 7);
}

void TheifManager::RobberyBtnPressed() {
  startRobberyTimer = true;
  StartRoutine(StartRobbery());
}

void TheifManager::EndRobbery() {
  // The level is worked out again from the cash left after the theft, so the next wait fits what
  // the player now has.
  UpdatedTheftLevel();
  startRobberyTimer = false;
  usedRobPointIndexes.clear();
  theifSpawnTimer = SpawnTimerFor(theftLevel);
  robberyDuration = initialRobberyTime;
  overrun_ = 0;
  if (RobberyHud* hud = Hud()) {
    hud->theifTimeContainer.SetShown(false);
    hud->thiefBusterBtn.SetShown(false);
  }
  engine::log::Info("Robbery ends; thieves got away with {}; next in {:.0f} s", totalRobberyAmount, theifSpawnTimer);
  if (totalRobberyAmount > 0) ShowRecoverMoneyBtn();
}

float TheifManager::GetTheftPercentage() {
  const int percent = GameManager::instance ? GameManager::instance->theftPercent : 5;
  // The share grows with the level: a theftPercent of 5 gives 5, 10 and 15 for the three levels.
  totalTheftAmount = static_cast<float>(percent * (static_cast<int>(theftLevel) + 1));
  return totalTheftAmount;
}

void TheifManager::SpawnThief(const engine::TemplateRef& theifToSpawn, engine::GameObject* spawnPoint) {
  if (!spawnPoint || !theifToSpawn) return;
  // The new thief enters totalThiefsSpawned by itself in its Awake, so nothing is stored here.
  engine::Instantiate(theifToSpawn.name, spawnPoint->transform().position(), engine::Quat{1, 0, 0, 0});
  // The alarm (silent until its clip is authored).
  if (alarm) alarm->Play();
}

// Despite its name it shows the number of live thieves; a thief calls it after leaving the list.
void TheifManager::UpdateGuardCount() {
  if (RobberyHud* hud = Hud()) hud->theifCountText.SetText(std::to_string(LiveThieves()));
}

void TheifManager::AssigntoGuard() {
  if (SecurityGuardManager::instance) SecurityGuardManager::instance->AssignNearestThiefToGuard();
}

// closestDistance comes in as the range limit and then shrinks to the best distance found, so a
// thief at or beyond the limit is never chosen.
void TheifManager::AssignTheifToGuard(GuardController* _gurad, float closestDistance) {
  if (!_gurad) return;
  Theifcontroller* chosen = nullptr;
  const engine::Vec3 at = _gurad->transform()->position();
  for (const auto& t : totalThiefsSpawned) {
    if (!t || t->isInFocus || t->isArrested) continue;
    const float d = glm::length(t->transform()->position() - at);
    if (d < closestDistance) {
      closestDistance = d;
      chosen = t.get();
    }
  }
  if (chosen) {
    _gurad->nearestThief = chosen;
    // A focused thief is skipped in later searches, so two guards do not pick the same one.
    chosen->isInFocus = true;
  } else {
    _gurad->ResetPatrolStateWithDelay();
  }
}

engine::GameObject* TheifManager::GetRandomRobPoint() const {
  if (RobPoints.empty()) {
    engine::log::Error("RobPoints array is null or empty.");
    return nullptr;
  }
  const std::vector<size_t> candidates = RobCandidates(RobPoints);
  if (candidates.empty()) {
    engine::log::Warning("No businesses are open.");
    return nullptr;
  }
  return RobPoints[candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))]];
}

bool TheifManager::CanSpawnThief(const std::vector<engine::Ref<engine::GameObject>>& points) const {
  if (!RobCandidates(points).empty()) return true;
  engine::log::Warning("No businesses are open.");
  return false;
}

void TheifManager::CheckThiefInstructionPanel() {
  if (engine::Prefs::GetInt(kIntroPref, 0) != 0) return;
  if (RobberyHud* hud = Hud()) hud->theifInstructionPanel.SetShown(true);
  // theifPaused stops this manager's Update and the thieves' own decisions until the panel is
  // hidden. The pref is written now, so the panel does not come back in later robberies.
  theifPaused = true;
  engine::Prefs::SetInt(kIntroPref, 1);
}

void TheifManager::HideThiefInstructionPanel() {
  if (RobberyHud* hud = Hud()) hud->theifInstructionPanel.SetShown(false);
  theifPaused = false;
}

void TheifManager::ShowRecoverMoneyBtn() {
  if (RobberyHud* hud = Hud()) hud->recoverTheftMoneyBtn.SetShown(true);
  Invoke([this] { HideRecoverMoneyBtn(); }, kRecoverButtonSeconds);
}

void TheifManager::HideRecoverMoneyBtn() {
  if (RobberyHud* hud = Hud()) hud->recoverTheftMoneyBtn.SetShown(false);
}

void TheifManager::TheftMoneyRecoverSuccess() {
  // Pays back only what the last robbery's escaped thieves took, and only once.
  const int amount = recoverPaid_ ? 0 : totalRobberyAmount;
  if (amount <= 0 || PlayerCashNow() <= 0) {
    engine::log::Info("Recovery reward with nothing to pay back (stolen {}, already paid {})", totalRobberyAmount,
                      recoverPaid_);
    return;
  }
  // Set before paying; StartRobbery clears it for the next robbery.
  recoverPaid_ = true;
  ChangeCashByRobbery(amount, "stolen money recovered");
  RobberyMessage("Successfully recovered your stolen money of $" + std::to_string(amount));
}

}  // namespace game
