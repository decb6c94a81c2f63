// BankLockerPoint: registration, hover and tap, and the 0.4 s slide of a briefcase into the locker.
#include "bank/bank_locker_point.h"

#include <algorithm>

#include "bank/bank_brief_case.h"
#include "bank/bank_lockers.h"
#include "bank/bank_manager.h"
#include "bank/vault_steps.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "premises/item_hands.h"
#include "staff/cashier_manager.h"
#include "staff/operation_officer_manager.h"
#include "staff/serviceofficer_manager.h"
#include "staff/teller_manager.h"

namespace game {
// Fills one locker with a briefcase, whether the player taps it in or staff code hands it over.
// Both ways meet in PlaceBriefCase, which claims the locker in the shared BankLockers registry and
// starts a slide that moves the briefcase over several frames. FinishSlide then settles the final
// state, called either by the routine at its end or by OnDisable when the slide is cut short. The
// registry's entry at lockerIndex decides whether the locker is filled, so Start has to register
// the locker before it can accept anything.
REGISTER_COMPONENT(BankLockerPoint);

namespace {
// Two results let the caller tell an empty hand (holdingSomething false) from a held item that is
// no briefcase (holdingSomething true, null returned), since each gets its own message.
BankBriefCase* HeldBriefCase(bool& holdingSomething) {
  const GameController* game = GameController::instance;
  holdingSomething = game && game->currentPicketItem;
  return holdingSomething ? game->currentPicketItem->GetComponent<BankBriefCase>() : nullptr;
}

// The first briefcase ever stored opens the operations officer's work place and the staff roles.
void FirstBriefCaseStored() {
  BankManager* bank = BankManager::instance;
  if (!bank || !bank->bankSaveableData || bank->bankSaveableData->CounterReadyForOpOfficer) return;
  // Set before the unlock calls, so every later briefcase stops at the check above and the
  // unlocking runs once per record.
  bank->bankSaveableData->CounterReadyForOpOfficer = true;
  bank->CounterUnlockForEmployee(3);
  if (OperationOfficerManager::instance) OperationOfficerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (TellerManager::instance) TellerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (ServiceofficerManager::instance) ServiceofficerManager::instance->EnableAllCashierUponRequiredLevelReached();
  if (CashierManager::instance) CashierManager::instance->EnableAllCashierUponRequiredLevelReached();
}
}  // namespace

void BankLockerPoint::ReadFields(engine::FieldReader& f) {
  f("placementPoint", placementPoint);
  f("lockerOrder", lockerOrder);
}

void BankLockerPoint::Start() {
  myCollider = gameObject()->GetComponent<engine::Collider>();
  if (BankLockers* registry = BankLockers::Instance) registry->RegisterLocker(this);
}

bool BankLockerPoint::IsFilled() const {
  const BankLockers* registry = BankLockers::Instance;
  // With no registry the locker reads as filled, so both hover and tap refuse rather than take a
  // briefcase nobody tracks.
  return !registry || registry->IsLockerOccupied(lockerIndex);
}

void BankLockerPoint::OnHoverItems() {
  if (IsFilled()) {
    ShowInstruction(kOccupied);
    return;
  }
  bool holding = false;
  // A hand that is empty or holds something else gets no hint here; the refusal messages for those
  // cases wait for the tap.
  if (HeldBriefCase(holding)) ShowGeneralHover(kHover);
}

void BankLockerPoint::OnInteract() {
  if (isTransferring) return;
  if (IsFilled()) {
    ShowInstruction(kOccupied);
    return;
  }
  bool holding = false;
  BankBriefCase* briefCase = HeldBriefCase(holding);
  if (!holding) {
    ShowInstruction(kNoItem);
    return;
  }
  if (!briefCase) {
    ShowInstruction(kNotBriefcase);
    return;
  }
  PlaceBriefCase(briefCase);
}

void BankLockerPoint::PlaceBriefCase(BankBriefCase* briefCase) {
  // The routine dereferences both without checking, so a missing one must stop here, before the
  // locker is claimed.
  if (!briefCase || !placementPoint) return;
  CompleteTutorialStep("Serve_LockerCustomer", "Locker_Customer", "Place_BriefCase");
  isTransferring = true;
  // Taken at once, so no second briefcase (the player's or staff's) is sent here during the slide.
  if (BankLockers* registry = BankLockers::Instance; registry && lockerIndex >= 0 &&
                                                     lockerIndex < static_cast<int>(registry->lockers.size()))
    registry->lockers[lockerIndex].isOccupied = true;
  FirstBriefCaseStored();
  // Remembered before the routine starts, because OnDisable has no other way to know which
  // briefcase to land.
  sliding_ = briefCase;
  StartRoutine(PlaceBriefCaseRoutine(briefCase));
}

// Deactivation ends the slide: the briefcase lands in the locker rather than stopping half-way. No
// save from here: the scene may be going.
void BankLockerPoint::OnDisable() {
  if (isTransferring) FinishSlide(sliding_.get(), false);
}

void BankLockerPoint::PlaceBriefCaseByEmployee(engine::GameObject* briefCase) {
  if (BankBriefCase* bc = briefCase ? briefCase->GetComponent<BankBriefCase>() : nullptr) PlaceBriefCase(bc);
}

engine::Routine BankLockerPoint::PlaceBriefCaseRoutine(engine::Ref<BankBriefCase> briefCase) {
  engine::Transform& s = *briefCase->transform();
  s.SetParent(&placementPoint->transform(), true);
  // Read after the reparenting: local values are relative to the parent, and the slide ends at the
  // placement point's own origin.
  const engine::Vec3 startPos = s.localPosition;
  const engine::Quat startRot = s.localRotation;
  const engine::Vec3 startScale = s.localScale;
  float elapsed = 0;
  // The briefcase is tested again after each frame's wait, as it may be destroyed meanwhile.
  while (elapsed < kSlideTime && briefCase) {
    // At 0.1 s elapsed, t is 0.1 / 0.4 = 0.25, so a briefcase starting at local x = 2 is drawn at
    // 1.5.
    const float t = std::clamp(elapsed / kSlideTime, 0.f, 1.f);
    s.localPosition = glm::mix(startPos, engine::Vec3(0), t);
    s.localScale = glm::mix(startScale, engine::Vec3(1), t);
    s.localRotation = glm::slerp(startRot, engine::Quat(1, 0, 0, 0), t);
    elapsed += engine::GameTime().deltaTime();
    co_await engine::NextFrame{};
  }
  FinishSlide(briefCase, true);
}

void BankLockerPoint::FinishSlide(BankBriefCase* briefCase, bool save) {
  // Cleared ahead of the null check, so a briefcase lost during the slide does not leave the
  // transfer flag set.
  isTransferring = false;
  sliding_.reset();
  if (!briefCase) return;
  engine::Transform& s = *briefCase->transform();
  // The loop ends once elapsed reaches 0.4 without drawing t = 1, so the exact resting pose is set
  // here.
  s.localPosition = engine::Vec3(0);
  s.localRotation = engine::Quat(1, 0, 0, 0);
  s.localScale = engine::Vec3(1);
  for (engine::Collider* c : briefCase->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(true);
  if (BankLockers* registry = BankLockers::Instance) {
    if (save)
      registry->MarkLockerOccupied(lockerIndex);
    else if (lockerIndex >= 0 && lockerIndex < static_cast<int>(registry->lockers.size()))
      registry->lockers[lockerIndex].isOccupied = true;
  }
  if (myCollider) myCollider->SetEnabled(false);
  // The hand is emptied only if it still holds this briefcase; when staff fill the locker,
  // whatever else the player carries stays put.
  if (GameController* game = GameController::instance; game && game->currentPicketItem.get() == briefCase->gameObject())
    game->UpdateCurrentPickedItem(nullptr);
}

}  // namespace game
