// BankBriefCase: its slots, lid, hover, pick-up from the counter or a locker, and drop.
#include "bank/bank_brief_case.h"

#include <algorithm>
#include <cmath>

#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_serving.h"
#include "bank/vault_steps.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "premises/item_hands.h"
#include "ui/hud_messages.h"

namespace game {
// Lets a briefcase be filled slot by slot, closed and carried off by the player. Slots are handed
// out by GetAvailablePointAndMarkOccupied, and OnInteract refuses a pick-up at the counter until
// CheckBriefCaseStatus finds them all taken. A successful pick-up attaches the case to the camera,
// lowers the lid through a routine and, a moment later, registers the case as the item in hand.
REGISTER_COMPONENT(BankBriefCase);

void BriefcasePlacingPoint::ReadFields(engine::FieldReader& f) {
  f("pointTransform", pointTransform);
  f("isOccupied", isOccupied);
}

void BankBriefCase::ReadFields(engine::FieldReader& f) {
  VaultCarryItem::ReadFields(f);
  f("briefCaseDoor", briefCaseDoor);
  f("placingPoints", placingPoints);
}

// A case without slots counts as full, because all_of is true for an empty list; it can be picked
// up at the counter straight away.
bool BankBriefCase::CheckBriefCaseStatus() const {
  return std::all_of(placingPoints.begin(), placingPoints.end(), [](const BriefcasePlacingPoint& p) { return p.isOccupied; });
}

// Slots are given out in list order and marked at once, so two calls in a row cannot return the
// same point. Slots without a transform are passed over, and null means that none is left.
engine::Transform* BankBriefCase::GetAvailablePointAndMarkOccupied() {
  for (BriefcasePlacingPoint& slot : placingPoints)
    if (!slot.isOccupied && slot.pointTransform) {
      slot.isOccupied = true;
      return &slot.pointTransform->transform();
    }
  return nullptr;
}

void BankBriefCase::openDoor(float angle, float time) {
  if (!briefCaseDoor) return;
  // A lid movement still under way is stopped first, otherwise two routines would write the
  // rotation in the same frames. The new one starts from wherever the lid is now.
  if (doorRoutine_) StopRoutine(doorRoutine_);
  doorRoutine_ = StartRoutine(OpenDoorRoutine(angle, time));
}

engine::Routine BankBriefCase::OpenDoorRoutine(float angle, float time) {
  engine::Transform& lid = briefCaseDoor->transform();
  const engine::Quat start = lid.localRotation;
  const engine::Vec3 angles = lid.localEulerAngles();
  auto wrap = [](float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); };
  // The opening angle is negated for the x axis, so 90 leads to -90 and 0 brings the lid level.
  // The other two angles are kept but brought into 0 to 360: -90 becomes fmod(-90 + 360, 360) =
  // 270.
  const engine::Quat target = engine::EulerDegrees({-angle, wrap(angles.y), wrap(angles.z)});
  float elapsed = 0;
  // A time of zero or less skips the loop, so there is no division by zero and the lid jumps to
  // its target. The door is tested again on each pass because it may be destroyed between frames.
  while (elapsed < time && briefCaseDoor) {
    briefCaseDoor->transform().localRotation = glm::normalize(glm::lerp(start, target, std::clamp(elapsed / time, 0.f, 1.f)));
    elapsed += engine::GameTime().deltaTime();
    co_await engine::NextFrame{};
  }
  // The last step in the loop falls short of the full time, so the exact target is set here.
  if (briefCaseDoor) briefCaseDoor->transform().localRotation = target;
  doorRoutine_ = {};
}

bool BankBriefCase::LiesAtCounter() const {
  const engine::Transform* parent = transform()->parent();
  if (!parent) return false;
  // The name test settles the usual case without going through the counters.
  if (parent->gameObject()->name == kSpawnPointName) return true;
  // A counter may name its spawn point otherwise; the computer knows which point it is.
  for (const auto& counter : BankReceptionComputer::All())
    if (counter && counter->serving->briefCaseSpawnedPoint.get() == parent->gameObject()) return true;
  return false;
}

void BankBriefCase::OnHoverItems() {
  if (HandsAreEmpty()) {
    ShowGeneralHover(kHover);
    if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(0, true);
  }
  SetItemOutline(gameObject(), true);
}

void BankBriefCase::TurnOffOutline() { SetItemOutline(gameObject(), false); }

void BankBriefCase::OnInteract() {
  isBriefCaseFull = CheckBriefCaseStatus();
  // The fill rule applies only at the counter; once the case lies elsewhere it can be picked up
  // whatever its slots hold. It is tested before the hands, so an unfilled case gives the same
  // message to a player already carrying something.
  if (LiesAtCounter() && !isBriefCaseFull) {
    ShowInstruction(kFillFirst);
    return;
  }
  GameController* game = GameController::instance;
  const bool toolHeld = game && game->currentPickedTool;
  const bool itemHeld = game && game->currentPicketItem;
  const bool riding = game && game->IsMountedOnTrolley();
  if (!toolHeld && !itemHeld && !riding) {
    CompleteTutorialStep("Serve_LockerCustomer", "Locker_Customer", "Pick_BriefCase");
    SetObjectToCam();
    if (itemsSavingProps && itemsSavingProps->itemUniqueId >= 0) AddItemToSavingList();
    openDoor(0, 1.5f);
    // The delayed call may run after the case has been destroyed, so it holds a Ref that can be
    // tested instead of the bare object.
    engine::Ref<engine::GameObject> self(gameObject());
    Invoke(
        [self] {
          if (self && GameController::instance) GameController::instance->UpdateCurrentPickedItem(self.get());
        },
        0.2f);
    HideHoverLabel();
    return;
  }
  // An item in hand without a tool gets no message. A held tool, or riding the trolley with free
  // hands, does.
  if (!toolHeld && itemHeld) return;
  ShowInstruction(kAlreadyPicked);
}

void BankBriefCase::AfterBaseThrow() { transform()->SetParent(nullptr, true); }

}  // namespace game
