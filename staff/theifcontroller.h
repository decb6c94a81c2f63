// Theifcontroller: one thief: walks to a rob point and takes a share of the cash, wanders while the
// robbery clock runs, then runs for an exit; a hit from the broom or a guard arrests it for the police.
#pragma once
#include <string>

#include "core/stall_watch.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "premises/interactable_objects.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace game {

class Theifcontroller : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr const char* kArrestStage = "ArrestStage";
  static constexpr float kBroomDamage = 2;

  std::string Name = "Thief";
  float speed = 0.5f;
  float currentHealth = 0;
  float maxHealth = 3;
  float stopDuration = 1.5f;
  int maxRoamPoints = 10;
  engine::Ref<engine::GameObject> leftside, rightside;
  bool isExiting = false;
  bool isInFocus = false;
  bool hitByGuard = false;
  engine::Ref<engine::AudioSource> audioSource;  // hit and dead sounds play here once authored
  engine::Ref<engine::GameObject> soulVFX, starsVFX;
  engine::TemplateRef moneyPrefab;
  float theAmountStolen = 0;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> targetPoint;
  engine::Ref<engine::GameObject> money;
  int hitAnimationCount = 6;
  int remainingRoamPoints = 0;
  int AmountStolen = 0;
  bool getHit = false;
  bool isDead = false, stolen = false, makeExitNow = false, isBeingChased = false, exitPointReached = false,
       robberyPointReached = false, isHit = false;
  float stopDistance = 1;
  bool isArrested = false, arrestQueued = false;
  engine::RoutineHandle arrestSeqRoutine;
  bool isEscorted = false, pickupRequested = false;
  // The stolen money is back with the player (by the police or the bounded removal).
  bool moneyReturned = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void RegisterWithTheifManager();
  void UnRegisterWithTheifManager();
  float GetThiefSpeed();
  void SetNewTarget(engine::GameObject* target);
  engine::GameObject* GetRandomPoint(int which) const;  // 0 rob points, 1 exits, 2 free-roam points
  void MoveToExitPoint();
  void RoamOrExit();
  void MoneyStolen();
  int GetTheftAmount() const;
  void OnExitPointReached();
  void ApplyDamage(float damage);
  void OnHit(float damageReceived);
  void StartArrestSequence();
  void SwitchToExitAfterHit();
  void HideStars();
  void EnableHit() { getHit = false; }
  void SetToWalkingHandCuffed();
  void EnavleOutline();
  // The bounded end of a thief that cannot get anywhere: an arrested one is handed back with its
  // loot returned, any other escapes as if it had reached an exit.
  void LeaveThePremises();
  // The police's share of the money: what this thief took, once.
  int TakeLootBack();

  // Death and the dropped loot; nothing in the game reaches them (a hit arrests before health runs out).
  void OnDeath(bool killedByGuard);
  void CreateStolenMoney();
  void EnableMoneyOutline();
  void EnterArrestPose();
  void BeginEscortTo(engine::GameObject* dest);
  void showSoulPartical();

  // InteractableObjects: the hover label, and a tap swings the broom.
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override {}

 private:
  engine::Routine HitAfterDelay(float damage);
  engine::Routine ResumeAfterHit();
  engine::Routine ArrestRoutine();
  bool Arrived();
  void RemoveAtDestroyPoint();
  // Every guard chasing this thief lets go of it and goes back on patrol half a second later.
  void ReleaseChasingGuards();
  void SetAnimation(const char* state, float fade);
  bool registered_ = false;
  StallWatch walkWatch_;
};

}  // namespace game
