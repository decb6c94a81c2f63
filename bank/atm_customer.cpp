// The ATM visitor: to its reserved ATM, 7 s there, the payout and 2 XP, then out of the bank.
#include "bank/atm_customer.h"

#include "bank/atm_machine.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_manager.h"
#include "bank/visitor_walk.h"
#include "engine/core/time.h"
#include "core/player_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/state_steps.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_counters.h"

namespace game {

// Drives an ATM visitor from spawn to removal through two routines. The setup call records an ATM
// already reserved for it and starts TowardAtm, which walks there, waits, has the machine pay out
// and then hands over to TowardExit. Update runs alongside and only checks that the walks still
// make progress. The flag holdsAtm_ ties the parts together: whichever of leaving, giving up or
// destruction comes first releases the machine, and the rest find nothing to release.
REGISTER_COMPONENT(AtmCustomer);

namespace {
void Tutorial(const char* step) {
  static const std::string kArea = "Serve_AtmCustomer";
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete("Atm_Customer", step, &kArea);
}
}  // namespace

void AtmCustomer::ReadFields(engine::FieldReader& f) { f("customerSpeed", customerSpeed); }

// Expects the ATM to be claimed for this visitor already, which is why holdsAtm_ is set without
// asking the machine. From here on ReleaseAtm owes that claim back.
void AtmCustomer::InitilizeAtmCustomer(engine::Transform* atmPoint, int atmIndex, engine::GameObject* atm) {
  VisitorWalk::TakeAgentAndAnimator(gameObject(), InstanceRoot(), customerSpeed, agent, anim);
  atmMachinePoint = atmPoint ? atmPoint->gameObject() : nullptr;
  atmIndexPoint = atmIndex;
  atmMachine = atm;
  holdsAtm_ = true;
  StartRoutine(TowardAtm());
}

// Climbs until the next parent is the spawner's container, so with container > A > B and this
// component on B the result is A. Without a spawner or container the climb ends at the topmost
// object.
engine::GameObject* AtmCustomer::InstanceRoot() const {
  const BankCustomerManager* spawner = BankCustomerManager::instance;
  const engine::GameObject* parent = spawner ? spawner->atmSpawnedCustomerParent.get() : nullptr;
  engine::Transform* t = transform();
  while (t->parent() && t->parent()->gameObject() != parent) t = t->parent();
  return t->gameObject();
}

void AtmCustomer::SetAgentDestination(float x, float y, float z) { VisitorWalk::SetDestination(agent, {x, y, z}); }

bool AtmCustomer::WalkTo(engine::Vec3 point, const char* goal) {
  if (walk_.Start(agent, transform()->position(), point)) return true;
  GiveUp(goal);
  return false;
}

engine::Routine AtmCustomer::TowardAtm() {
  co_await engine::EndOfFrame{};
  atmCustomerStatus = AtmCustomerStatus::MoveTowardsAtmMachine;
  // Without a serving point the visitor's own position is the goal, so the arrival test passes at
  // once and the visit goes on where it stands.
  const engine::Vec3 point = atmMachinePoint ? atmMachinePoint->transform().position() : transform()->position();
  if (anim) anim->SetBool("isWalking", true);
  if (!WalkTo(point, "its ATM")) co_return;
  while (glm::distance(transform()->position(), point) > kArriveDistance) co_await engine::NextFrame{};
  walk_.Stop();
  atmCustomerStatus = AtmCustomerStatus::AtAtm;
  Tutorial("Atm_Customer_Reach");
  // Arrival counts from kArriveDistance away, so the visitor is put exactly on the spot and turned
  // to the machine's side before the touch animation.
  if (atmMachinePoint)
    transform()->SetPositionAndRotation(point, atmMachinePoint->transform().rotation());
  if (anim) {
    anim->SetBool("isWalking", false);
    anim->SetBool("isTouch", true);
  }
  co_await engine::Wait{kAtmSeconds};
  // The machine is looked up only after the wait, since it may have gone in those seven seconds;
  // then there is no payout, but the visitor still leaves normally.
  if (auto* atm = atmMachine ? atmMachine->GetComponent<AtmMachine>() : nullptr) atm->DeductRandomAmount();
  if (anim) anim->SetBool("isTouch", false);
  StartRoutine(TowardExit());
}

engine::Routine AtmCustomer::TowardExit() {
  co_await engine::EndOfFrame{};
  // The ATM is given back before the walk out, so the next visitor need not wait until this one
  // has left the bank. The XP that follows is therefore granted even if the exit turns out to be
  // unreachable.
  ReleaseAtm();
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(kXp);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(kXp);
  atmCustomerStatus = AtmCustomerStatus::TowardExitPoint;
  Tutorial("Atm_Customer_Gone");
  if (BankCustomerManager::instance) exitPoint = BankCustomerManager::instance->BankCustomerExitPoint;
  if (anim) anim->SetBool("isWalking", true);
  const engine::Vec3 exit = exitPoint ? exitPoint->transform().position() : transform()->position();
  // When WalkTo returns false, GiveUp has already ended the visit and destroyed the instance, so
  // the routine must stop without touching anything more.
  if (!WalkTo(exit, "the exit")) co_return;
  while (glm::distance(transform()->position(), exit) > kArriveDistance) co_await engine::NextFrame{};
  Finish();
}

// The states' moves run in the routines; each frame only the walks are watched.
void AtmCustomer::Update() {
  static constexpr engine::StateSteps<AtmCustomerStatus, AtmCustomer> kSteps{
      {{AtmCustomerStatus::MoveTowardsAtmMachine, &AtmCustomer::UpdateWalking},
       {AtmCustomerStatus::TowardExitPoint, &AtmCustomer::UpdateWalking}},
      engine::NothingToDoIn{AtmCustomerStatus::AtAtm, AtmCustomerStatus::AtExitPoint}};
  kSteps.Run(*this, atmCustomerStatus);
}

// A walk that stops getting closer is given up on, so no visitor stands at the ATM for good.
void AtmCustomer::UpdateWalking() {
  if (walk_.Stalled(transform()->position(), engine::GameTime().deltaTime())) GiveUp("its goal (no progress)");
}

void AtmCustomer::ReleaseAtm() {
  // The flag is cleared before the release, so a later call from GiveUp or OnDestroy cannot free
  // an ATM that another visitor has claimed meanwhile.
  if (!holdsAtm_) return;
  holdsAtm_ = false;
  if (!BankManager::instance) return;
  // The ATM may have moved in the list since: free the very machine this visitor holds.
  if (atmMachine) BankManager::instance->freeAtmMachinePoint(atmMachine.get());
  else BankManager::instance->freeAtmMachinePoint(atmIndexPoint);
}

void AtmCustomer::Finish() {
  atmCustomerStatus = AtmCustomerStatus::AtExitPoint;
  walk_.Stop();
  if (anim) anim->SetBool("isWalking", false);
  engine::Destroy(InstanceRoot());
}

void AtmCustomer::GiveUp(const char* goal) {
  engine::log::Warning("ATM visitor {} cannot reach {}; it is taken out of the bank", InstanceRoot()->name, goal);
  // Routines are stopped first so that a suspended walk cannot resume and pay out or finish a
  // second time. A visitor given up on before the ATM brings neither cash nor XP.
  StopAllRoutines();
  ReleaseAtm();
  if (agent) agent->SetEnabled(false);
  Finish();
}

// Covers removal from elsewhere in mid-visit; after a normal exit the claim is already gone and
// this does nothing.
void AtmCustomer::OnDestroy() { ReleaseAtm(); }

}  // namespace game
