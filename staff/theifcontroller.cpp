// The thief: its walk, the theft, the escape, and the hits that end in its arrest.
#include "staff/theifcontroller.h"

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/animation/animator.h"
#include "core/world_sound.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/particle_system.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "premises/controlsmanager.h"
#include "premises/player_weapons_interaction.h"
#include "staff/guard_controller.h"
#include "staff/police_arrest_system.h"
#include "staff/robbery_cash.h"
#include "staff/security_guard_manager.h"
#include "staff/stolen_money.h"
#include "staff/theif_manager.h"
#include "ui/robbery_hud.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Drives one thief from its arrival to its removal. Start picks a rob point and Update checks for
// arrival; the first arrival takes the money, further ones roam, and then the thief runs for an
// exit. Hits can interrupt this: OnHit stops it for a moment and sends it to the exit, or starts
// the arrest that hands it to PoliceArrestSystem. Stolen cash is settled through TakeLootBack or
// the manager's escape total, and leaving TheifManager's list is what lets the robbery end.
REGISTER_COMPONENT(Theifcontroller);

namespace {
TheifManager* Manager() { return TheifManager::instance; }
}  // namespace

void Theifcontroller::ReadFields(engine::FieldReader& f) {
  f("Name", Name)("speed", speed)("maxHealth", maxHealth)("stopDuration", stopDuration)("maxRoamPoints", maxRoamPoints);
  f("leftside", leftside)("rightside", rightside)("audioSource", audioSource)("soulVFX", soulVFX)("starsVFX", starsVFX);
  f("moneyPrefab", moneyPrefab)("hitAnimationCount", hitAnimationCount)("stopDistance", stopDistance);
  engine::AudioClip::Read(f, "hitSound", hitSound);
  engine::AudioClip::Read(f, "deadSound", deadSound);
}

void Theifcontroller::Awake() { RegisterWithTheifManager(); }

void Theifcontroller::RegisterWithTheifManager() {
  // Does nothing without a manager or when already registered, so the list holds this thief at
  // most once.
  if (registered_ || !Manager()) return;
  Manager()->totalThiefsSpawned.push_back(this);
  registered_ = true;
}

void Theifcontroller::UnRegisterWithTheifManager() {
  if (!registered_) return;
  // With the flag cleared, the later call from OnDestroy finds nothing to do after an escape or a
  // police removal.
  registered_ = false;
  if (TheifManager* m = Manager()) {
    std::erase_if(m->totalThiefsSpawned, [this](const engine::Ref<Theifcontroller>& t) { return !t || t.get() == this; });
    m->UpdateGuardCount();
  }
}

void Theifcontroller::Start() {
  agent = gameObject()->GetComponent<engine::NavMeshAgent>();
  animator = gameObject()->GetComponentInChildren<engine::Animator>();
  isInFocus = false;
  currentHealth = maxHealth;
  speed = GetThiefSpeed();
  if (agent) agent->speed = speed;
  // The upper bound is left out of the draw, hence the added 1: with maxRoamPoints at 4 the result
  // is 2, 3 or 4.
  remainingRoamPoints = engine::Random::Range(2, maxRoamPoints + 1);
  SetNewTarget(Manager() ? Manager()->GetRandomRobPoint() : nullptr);
  SetAnimation("walking", 0);
  // The rim comes on a moment after the thief appears, not with it.
  if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(false);
  Invoke([this] { EnavleOutline(); }, 0.2f);
  RobberyEvent("Theif_Arrived");
}

// Multiplies the speed field itself, so it must run once for each thief: at level 2 a speed of 2
// becomes 2.5, and a second call would make it 3.125.
float Theifcontroller::GetThiefSpeed() {
  const TheftLevel level = Manager() ? Manager()->theftLevel : TheftLevel::TheftLevel1;
  if (level == TheftLevel::TheftLevel2) speed *= 1.25f;
  else if (level == TheftLevel::TheftLevel3) speed *= 1.5f;
  return speed;
}

void Theifcontroller::SetNewTarget(engine::GameObject* target) {
  // A null target is stored too; Arrived takes it as reached, so the thief moves on to its next
  // decision.
  targetPoint = target;
  if (!target || !agent) return;
  if (!agent->enabled()) agent->SetEnabled(true);
  agent->isStopped = false;
  agent->SetDestination(target->transform().position());
  walkWatch_.Start(transform()->position(), target->transform().position());
}

// The argument picks the pool: 0 is a rob point, 1 an exit, and any other value a free roam point.
engine::GameObject* Theifcontroller::GetRandomPoint(int which) const {
  TheifManager* m = Manager();
  if (!m) return nullptr;
  if (which == 0) return m->GetRandomRobPoint();
  const auto& points = which == 1 ? m->exitPoints : m->freeRoomPoints;
  if (points.empty()) {
    engine::log::Error("Points array is null or empty.");
    return nullptr;
  }
  return points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
}

void Theifcontroller::Update() {
  if (gameObject()->IsDestroyPending()) return;
  // Comes before the pause check, so an arrested thief is still removed at the destroy point while
  // the instruction panel is open.
  const PoliceArrestSystem* police = PoliceArrestSystem::instance;
  // Only a thief the police hold is taken at their destroy point.
  if (police && police->moveToDestroyPoint && isArrested &&
      glm::length(transform()->position() - police->destroyDest) <= stopDistance) {
    RemoveAtDestroyPoint();
    return;
  }
  TheifManager* m = Manager();
  if ((m && m->theifPaused) || isDead) return;
  if (isArrested) {
    // Walked away in handcuffs: a walk that gets no closer ends at the spot it reached.
    if (isEscorted && walkWatch_.Stalled(transform()->position(), engine::GameTime().deltaTime())) {
      engine::log::Warning("{} could not be walked to the police car; taken from where it stands", gameObject()->name);
      RemoveAtDestroyPoint();
    }
    return;
  }
  // When the clock runs out the thief heads for an exit wherever it is in its round; makeExitNow
  // keeps a new exit from being picked each frame.
  if (m && m->robberyDuration <= 0 && !makeExitNow) {
    MoveToExitPoint();
    makeExitNow = true;
  }
  // isHit holds the thief still until ResumeAfterHit clears it; without this test a stopped thief
  // could count as arrived or stalled.
  if (isHit || !Arrived()) return;
  if (isExiting) OnExitPointReached();
  else RoamOrExit();
}

// No target or no working agent counts as arrived, so a thief that cannot walk still moves through
// its steps and does not hang.
bool Theifcontroller::Arrived() {
  if (!targetPoint || !agent || !agent->enabled()) return true;
  if (agent->remainingDistance() <= agent->stoppingDistance && !agent->pathPending()) return true;
  if (walkWatch_.Stalled(transform()->position(), engine::GameTime().deltaTime())) {
    engine::log::Warning("{} could not reach {}; goes on from where it stands", gameObject()->name, targetPoint->name);
    return true;
  }
  return false;
}

void Theifcontroller::RoamOrExit() {
  engine::GameObject* next = nullptr;
  // Roam points are spent before free roaming. With 3 of them, the thief steals on its first
  // arrival and is sent to three more rob points before it turns to the free roam points.
  if (remainingRoamPoints >= 1) {
    --remainingRoamPoints;
    next = GetRandomPoint(0);
    if (!robberyPointReached) {
      robberyPointReached = true;
      MoneyStolen();
    }
  } else if (Manager() && Manager()->robberyDuration >= 0) {
    next = GetRandomPoint(2);
  } else {
    MoveToExitPoint();
    return;
  }
  // No point to walk to: the thief has nothing left to do here and makes for the exit.
  if (!next) return MoveToExitPoint();
  SetNewTarget(next);
}

int Theifcontroller::GetTheftAmount() const {
  const int minimum = GameManager::instance ? GameManager::instance->minimumTheftAmount : 50;
  const float percent = Manager() ? Manager()->theftPercentagePerTheif : 0;
  // At 5 percent, cash of 2000 gives 100, while 600 gives 30 and is lifted to the minimum, which
  // is 50 when there is no GameManager.
  const int share = static_cast<int>(std::trunc(percent / 100.f * static_cast<float>(PlayerCashNow())));
  return std::max(minimum, share);
}

void Theifcontroller::MoneyStolen() {
  const int cash = PlayerCashNow();
  // Nothing to take from an empty till; never more than there is.
  if (cash <= 0) {
    engine::log::Info("{} found no cash to steal", gameObject()->name);
    return;
  }
  // The minimum can exceed what is there: with 30 in cash and a minimum of 50, only 30 is taken.
  const int amount = std::min(GetTheftAmount(), cash);
  stolen = true;
  AmountStolen = amount;
  theAmountStolen = static_cast<float>(amount);
  ChangeCashByRobbery(-amount, "stolen by a thief");
  RobberyMessage("You have lost money to the thief.");
}

void Theifcontroller::MoveToExitPoint() {
  isExiting = true;
  // The extra 0.25 is added to the unchanged speed field, so repeated calls do not pile it up.
  if (agent) agent->speed = speed + 0.25f;
  engine::GameObject* exit = GetRandomPoint(1);
  if (!exit) {
    // Nowhere to run to: gone from where it stands.
    OnExitPointReached();
    return;
  }
  SetNewTarget(exit);
  SetAnimation("running", 0);
}

void Theifcontroller::OnExitPointReached() {
  // The object lives on for 0.3 seconds after this, and the manager's overrun check may call in
  // too, so the escape must be counted once.
  if (exitPointReached) return;
  exitPointReached = true;
  // Off the list before LiveThieves is asked below, so the count no longer includes this thief.
  UnRegisterWithTheifManager();
  if (stolen) {
    RobberyEvent("thiefescaped_stolen");
    RobberyMessage("Thief Escaped with your Money.");
    if (Manager()) Manager()->totalRobberyAmount += AmountStolen;
    engine::log::Info("{} escaped with {}", gameObject()->name, AmountStolen);
  } else if (isBeingChased) {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(50);
    if (HudCounters::instance) HudCounters::instance->UpdateXP(50);
    RobberyEvent("thiefescaped_notstolen");
    if (Manager() && Manager()->LiveThieves() == 0) RobberyMessage("Congratulations! Your Bank is saved from theft.");
  } else {
    engine::log::Info("{} left without money", gameObject()->name);
  }
  engine::Destroy(gameObject(), 0.3f);
}

void Theifcontroller::OnInteract() {
  const bool onTrolley = GameController::instance && GameController::instance->isMountedOnTrolley;
  if (isArrested || onTrolley || getHit) return;
  if (Controlsmanager::instance && Controlsmanager::instance->weaponsInteraction)
    Controlsmanager::instance->weaponsInteraction->MakeBroomHit();
  ApplyDamage(kBroomDamage);
}

void Theifcontroller::OnHoverItems() {
  if (!HudMessages::instance) return;
  HudMessages::instance->DisplayHoverObjectName(Name, true, HoverInstructionType::General);
  HudMessages::instance->OnChangeInteraction(0, true);
}

void Theifcontroller::ApplyDamage(float damage) {
  if (isArrested) return;
  getHit = true;
  StartRoutine(HitAfterDelay(damage));
}

engine::Routine Theifcontroller::HitAfterDelay(float damage) {
  co_await engine::Wait{0.5f};
  // State is tested again because half a second has passed since ApplyDamage, and another hit may
  // have led to an arrest meanwhile.
  if (isArrested || isDead) co_return;
  OnHit(damage);
  Invoke([this] { EnableHit(); }, 1);
}

void Theifcontroller::OnHit(float damageReceived) {
  if (isDead || isHit) return;
  // A hit that would leave 2 health or less becomes an arrest, not a death: at 30 health, damage
  // of 28 arrests, while 27 leaves 3 and only stuns.
  if (!arrestQueued && currentHealth - damageReceived <= 2) {
    currentHealth = 2;
    StartArrestSequence();
    return;
  }
  isBeingChased = true;
  PlayWorldSound(audioSource.get(), hitSound);
  currentHealth -= damageReceived;
  isHit = true;
  if (agent) agent->isStopped = true;
  // The max keeps the range from being empty: with 3 animations the state is hit0, hit1 or hit2,
  // and with 0 it is hit0.
  SetAnimation(("hit" + std::to_string(engine::Random::Range(0, std::max(1, hitAnimationCount)))).c_str(), 0.1f);
  StartRoutine(ResumeAfterHit());
  if (starsVFX) {
    starsVFX->SetActive(true);
    if (auto* p = starsVFX->GetComponent<engine::ParticleSystem>()) p->Play();
    Invoke([this] { HideStars(); }, 2);
  }
}

engine::Routine Theifcontroller::ResumeAfterHit() {
  co_await engine::Wait{stopDuration};
  // An arrest during the stop must win; without this test the thief would get up and run for the
  // exit.
  if (isArrested || isDead) co_return;
  isHit = false;
  SwitchToExitAfterHit();
}

void Theifcontroller::SwitchToExitAfterHit() {
  isExiting = true;
  // With no exit point the target is null, which Arrived takes as reached, so the thief leaves
  // from where it stands.
  SetNewTarget(GetRandomPoint(1));
  SetAnimation("running", 0);
}

void Theifcontroller::HideStars() {
  if (!starsVFX) return;
  if (auto* p = starsVFX->GetComponent<engine::ParticleSystem>()) p->Stop();
  starsVFX->SetActive(false);
}

void Theifcontroller::StartArrestSequence() {
  if (arrestQueued) return;
  // Both flags go up together. isArrested ends the thief's own decisions in Update and blocks
  // damage; arrestQueued keeps the sequence from starting twice.
  isArrested = arrestQueued = true;
  isHit = false;
  if (agent) agent->isStopped = true;
  SetAnimation("idle_arrest", 0.1f);
  if (RobberyHud* hud = RobberyHud::instance) {
    hud->thiefBusterBtn.SetShown(false);
    hud->theifTimeContainer.SetShown(false);
  }
  engine::log::Info("{} arrested ({} by a guard); stole {}", gameObject()->name, hitByGuard ? "hit" : "not hit", AmountStolen);
  if (arrestSeqRoutine) StopRoutine(arrestSeqRoutine);
  arrestSeqRoutine = StartRoutine(ArrestRoutine());
}

engine::Routine Theifcontroller::ArrestRoutine() {
  co_await engine::Wait{2};
  if (!isDead) {
    if (animator) animator->SetInteger(kArrestStage, 2);
    if (PoliceArrestSystem* police = PoliceArrestSystem::instance) {
      pickupRequested = true;
      police->RequestPickup(this);
      police->GetPolicePoint(leftside, rightside);
    }
    HideStars();
    ReleaseChasingGuards();
  }
  arrestSeqRoutine = {};
}

void Theifcontroller::ReleaseChasingGuards() {
  if (SecurityGuardManager* guards = SecurityGuardManager::instance)
    for (const auto& g : guards->securityStaffHired)
      if (g && g->nearestThief.get() == this) {
        // The guard drops its reference before it goes back to patrol, or it would still be tied
        // to a thief already in custody.
        g->nearestThief = nullptr;
        g->ResetPatrolStateWithDelay();
      }
}

void Theifcontroller::SetToWalkingHandCuffed() {
  isEscorted = true;
  if (animator) animator->SetInteger(kArrestStage, 3);
  if (agent && agent->hasPath()) walkWatch_.Start(transform()->position(), agent->destination());
}

void Theifcontroller::EnavleOutline() {
  if (auto* outline = gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(true);
}

int Theifcontroller::TakeLootBack() {
  // Refunds by police, guard and pickup all go through here. The first successful call returns the
  // amount and sets moneyReturned, and later calls return 0, so the same loot is not handed out
  // twice.
  if (!stolen || moneyReturned || AmountStolen <= 0) return 0;
  moneyReturned = true;
  return AmountStolen;
}

void Theifcontroller::RemoveAtDestroyPoint() {
  // The police have it: whatever it took comes back, once, whatever the officers did.
  if (const int loot = TakeLootBack(); loot > 0) {
    ChangeCashByRobbery(loot, "returned by the police");
    RobberyMessage("Stolen Money $" + std::to_string(loot) + " Recovered!");
  }
  engine::log::Info("{} taken away by the police", gameObject()->name);
  targetPoint = nullptr;
  UnRegisterWithTheifManager();
  engine::Destroy(gameObject());
}

void Theifcontroller::LeaveThePremises() {
  // An arrested thief gives its loot back, while a free one counts as escaped with it.
  if (isArrested) RemoveAtDestroyPoint();
  else OnExitPointReached();
}

void Theifcontroller::SetAnimation(const char* state, float fade) {
  if (!animator) return;
  if (fade > 0) animator->CrossFade(state, fade);
  else animator->Play(state);
  // The shared person's poses: legs moving while it walks or runs.
  const std::string s = state;
  animator->SetBool("isWalking", s == "running" || s == "walking");
}

void Theifcontroller::OnDeath(bool killedByGuard) {
  if (isDead) return;
  isDead = true;
  PlayWorldSound(audioSource.get(), deadSound);
  if (stolen) {
    if (killedByGuard) {
      if (const int loot = TakeLootBack(); loot > 0) {
        ChangeCashByRobbery(loot, "returned by a guard");
        RobberyMessage("Stolen Money $" + std::to_string(loot) + " Recovered!");
      }
    } else {
      // The pickup appears 2 seconds after death; CreateStolenMoney then leads to
      // EnableMoneyOutline half a second later, which takes the thief off the list and removes the
      // body after 2 more seconds.
      Invoke([this] { CreateStolenMoney(); }, 2);
    }
    return;
  }
  RobberyEvent("thiefdied_notstolen");
  RobberyEvent("TheifEscaped_Withoutcash");
  RobberyMessage("Thief Killed.");
  // A thief that took nothing leaves nothing: a pickup would make money out of thin air.
}

void Theifcontroller::CreateStolenMoney() {
  const int loot = TakeLootBack();
  if (moneyPrefab && loot > 0)
    if ((money = engine::Instantiate(moneyPrefab.name, transform()->position() + engine::Vec3{0, 0.2f, 0}, engine::Quat{1, 0, 0, 0})))
      if (auto* pickup = money->GetComponent<StolenMoney>()) pickup->moneytoAddBack = loot;
  RobberyEvent("thiefdied_stolen");
  Invoke([this] { EnableMoneyOutline(); }, 0.5f);
}

void Theifcontroller::EnableMoneyOutline() {
  if (money)
    for (engine::Outline* o : money->GetComponentsInChildren<engine::Outline>()) o->SetEnabled(true);
  UnRegisterWithTheifManager();
  engine::Destroy(gameObject(), 2);
}

void Theifcontroller::EnterArrestPose() {
  isArrested = arrestQueued = true;
  if (agent) agent->isStopped = true;
  SetAnimation("idle_arrest", 0.1f);
  SetAnimation("handcuff_sit", 0.1f);
  HideStars();
  ReleaseChasingGuards();
}

void Theifcontroller::BeginEscortTo(engine::GameObject* dest) {
  isEscorted = true;
  // Puts back the plain speed, in case the thief was running for the exit when it was caught.
  if (agent) agent->speed = speed;
  SetNewTarget(dest);
  if (animator) animator->SetInteger(kArrestStage, 3);
}

void Theifcontroller::showSoulPartical() {
  if (!soulVFX) return;
  soulVFX->SetActive(true);
  if (auto* p = soulVFX->GetComponent<engine::ParticleSystem>()) p->Play();
}

void Theifcontroller::OnDestroy() {
  // Leaves the list first, so LiveThieves counts only the others; guards are reassigned if at
  // least one remains.
  UnRegisterWithTheifManager();
  TheifManager* m = Manager();
  if (m && m->LiveThieves() > 0 && SecurityGuardManager::instance)
    SecurityGuardManager::instance->AssignNearestThiefWithDelay();
}

}  // namespace game
