// MoneyBox: the tray's slots, its pick-up and set-down, and the transfers that move its note stacks
// one at a time between trays and safes, each finished or rolled back when cut short.
#include "bank/money_box.h"

#include <algorithm>

#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_tray.h"
#include "bank/bank_safe.h"
#include "bank/vault_steps.h"
#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "premises/item_hands.h"
#include "premises/player_interaction.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {
// Keeps note stacks as children of slot points, with an isOccupied flag beside each point, so that
// a slot can be claimed before its stack arrives. A tap puts the tray in the player's hands or,
// when another tray is held, makes that held tray pull this one's stacks. Each transfer routine
// claims a slot, detaches a stack, flies it and lands it before taking the next. What is under way
// is listed in flights_ and transfers_, so MoveTowardTargetPoint and OnDisable can finish it at
// once before the routines go.
REGISTER_COMPONENT(MoneyBox);

namespace {
const std::string kDepositArea = "Serve_DepositCustomer";
const std::string kDepositTask = "Deposit_Customer";
const std::string kWithdrawArea = "Serve_WithDrawCustomer";
const std::string kWithdrawTask = "WithDraw_Customer";

// Only the first child counts as a point's stack; a null or childless point gives null.
engine::GameObject* FirstChild(const engine::GameObject* point) {
  if (!point || point->transform().childCount() == 0) return nullptr;
  return point->transform().GetChild(0)->gameObject();
}
}  // namespace

void MoneyBox::TrayPlacer::ReadFields(engine::FieldReader& f) {
  f("placerPoint", placerPoint);
  f("isOccupied", isOccupied);
}

void MoneyBox::ReadFields(engine::FieldReader& f) {
  VaultCarryItem::ReadFields(f);
  f("CounterId", CounterId);
  f("trayPlacers", trayPlacers);
}

void MoneyBox::Awake() {
  // Slot i is child i: a tray authored without its slot list takes its children as the slots.
  if (trayPlacers.empty())
    for (engine::Transform* child : transform()->children()) trayPlacers.push_back({child->gameObject(), false});
  // MoveTowardTargetPoint restores this scale when the tray leaves the hand; OnInteract records it
  // again just before each pick-up.
  originalScale = transform()->localScale;
}

void MoneyBox::OnNewSpawnItem() {
  VaultCarryItem::OnNewSpawnItem();
  if (BankLockerManager* vault = BankLockerManager::instance) vault->RegisterBoughtTray(gameObject(), itemsSavingProps.get());
}

void MoneyBox::OnSpawnSavedItem() {
  VaultCarryItem::OnSpawnSavedItem();
  if (BankLockerManager* vault = BankLockerManager::instance) vault->RegisterBoughtTray(gameObject(), itemsSavingProps.get());
}

// --- slots -------------------------------------------------------------------------------------

engine::Transform* MoneyBox::SlotPoint(int index) const {
  if (index < 0 || index >= SlotCount() || !trayPlacers[index].placerPoint) return nullptr;
  return &trayPlacers[index].placerPoint->transform();
}

engine::GameObject* MoneyBox::NoteStackAt(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return FirstChild(trayPlacers[index].placerPoint.get());
}

// Takes the lowest index and skips slots without a point, so callers may use the result's
// placerPoint. With slots 0 and 1 taken and 2 free it returns 2.
int MoneyBox::FirstFreeSlot() const {
  for (int i = 0; i < SlotCount(); ++i)
    if (!trayPlacers[i].isOccupied && trayPlacers[i].placerPoint) return i;
  return -1;
}

std::pair<engine::Transform*, int> MoneyBox::GetAvailablePoint() {
  const int slot = FirstFreeSlot();
  if (slot < 0) return {nullptr, -1};
  // Finding a slot also claims it, so two calls in a row give different slots. UnoccupyPoint gives
  // it back when passed the same point and index.
  trayPlacers[slot].isOccupied = true;
  return {SlotPoint(slot), slot};
}

void MoneyBox::UnoccupyPoint(engine::Transform* point, int index) {
  if (index < 0 || index >= SlotCount()) {
    engine::log::Warning("Invalid index. Cannot unoccupy point.");
    return;
  }
  // Point and index must still belong together, so a stale index cannot free a slot that holds
  // something else.
  if (SlotPoint(index) != point) {
    engine::log::Warning("The box does not match the assigned point at the given index.");
    return;
  }
  trayPlacers[index].isOccupied = false;
}

// A taken slot whose stack never arrived holds no cash: the counts below look at the stacks.
bool MoneyBox::CheckMoneyInbox() const { return CheckForCash(); }

// Goes by the flags alone, so slots claimed for stacks still in flight count as taken. A tray
// without slots reports full here, as all_of is true for an empty range.
bool MoneyBox::CheckBoxFull() const {
  return std::all_of(trayPlacers.begin(), trayPlacers.end(), [](const TrayPlacer& s) { return s.isOccupied; });
}

bool MoneyBox::CheckForCash() const {
  for (int i = 0; i < SlotCount(); ++i)
    if (trayPlacers[i].isOccupied && NoteStackAt(i)) return true;
  return false;
}

bool MoneyBox::CheckBoxEmpty() const { return !CheckForCash(); }

// Frees the slot it returns although the stack still stands there, so the next call moves on to a
// lower one. With stacks in slots 0, 1 and 2, successive calls give 2, 1, 0 and then -1.
int MoneyBox::GetLastOccupiedIndex() {
  for (int i = SlotCount() - 1; i >= 0; --i)
    if (trayPlacers[i].isOccupied && NoteStackAt(i)) {
      trayPlacers[i].isOccupied = false;
      return i;
    }
  return -1;
}

// Hides the stack and leaves its slot taken; a hidden stack is passed over by the next call.
// activeNoteStack shows it again, and deleteNoteStack removes it and frees the slot.
int MoneyBox::GetLastIndexMoneyInbox() {
  for (int i = SlotCount() - 1; i >= 0; --i) {
    engine::GameObject* stack = NoteStackAt(i);
    if (trayPlacers[i].isOccupied && stack && stack->activeSelf()) {
      stack->SetActive(false);
      return i;
    }
  }
  return -1;
}

void MoneyBox::activeNoteStack(int index) {
  if (engine::GameObject* stack = NoteStackAt(index)) stack->SetActive(true);
}

void MoneyBox::deleteNoteStack(int index) {
  if (index < 0 || index >= SlotCount()) return;
  trayPlacers[index].isOccupied = false;
  if (engine::GameObject* stack = NoteStackAt(index)) {
    // Detaching takes the stack off the slot's point at once, so the save below does not depend on
    // when the destruction takes effect.
    stack->transform().SetParent(nullptr, true);
    engine::Destroy(stack);
  }
  SaveVaultStacks();
}

// --- hover, tap, carrying ----------------------------------------------------------------------

void MoneyBox::OnHoverItems() {
  ShowGeneralHover("Tap to Pick Money Box!");
  if (HudMessages* hud = HudMessages::instance) hud->OnChangeInteraction(0, true);
  SetItemOutline(gameObject(), true);
}

void MoneyBox::TurnOffOutline() { SetItemOutline(gameObject(), false); }

void MoneyBox::OnInteract() {
  // A tray of counter 2 must pass both tutorial conditions, a tray of another counter only the
  // deposit one.
  if ((CounterId == 2 && !TutorialStepDone(kWithdrawArea, kWithdrawTask, "WithDrawCustomer_Reach")) ||
      !TutorialStepDone(kDepositArea, kDepositTask, "Leave_Deposit_Counter")) {
    ShowInstruction(kTutorialGate);
    return;
  }
  CompleteTutorialStep(kDepositArea, kDepositTask, "Pick_Deposit_CashTray");
  if (TutorialAreaDone(kDepositArea))
    CompleteTutorialStep(kWithdrawArea, kWithdrawTask, "Pick_WithDraw_CashTray");
  // The reminder is recognised later by its exact text: MoveChildrenOneByOne clears it only while
  // the HUD still shows kFullTrayProgress.
  if (CheckBoxFull())
    if (HudCounters* hud = HudCounters::instance) hud->UpdateGameProgressText(true, kFullTrayProgress);

  GameController* game = GameController::instance;
  const bool riding = game && game->IsMountedOnTrolley();
  const bool toolHeld = game && game->currentPickedTool;
  const bool itemHeld = game && game->currentPicketItem;
  if (!toolHeld && !itemHeld && !riding) {
    // OnPressBox searches allCounters, so the list is refreshed before it runs, and the scale is
    // recorded before SetObjectToCam takes the tray over.
    allCounters.assign(BankReceptionComputer::All().begin(), BankReceptionComputer::All().end());
    originalScale = transform()->localScale;
    OnPressBox();
    SetObjectToCam();
    if (itemsSavingProps && itemsSavingProps->itemUniqueId >= 0) AddItemToSavingList();
    StartRoutine(DelayedItemAssignment(kPickPause));
    HideHoverLabel();
    return;
  }
  if (!toolHeld && itemHeld) {
    if (isTransferring) return;
    MoneyBox* held = game->currentPicketItem->GetComponent<MoneyBox>();
    if (!held || held == this) return;
    // Stays set until the held tray's transfer ends, so further taps on this tray cannot start a
    // second one.
    isTransferring = true;
    // The callback is stored in the other tray and may run after this one is destroyed, hence a
    // handle and a test rather than a bare this.
    engine::Ref<MoneyBox> self(this);
    held->PlacedMoneyInTrayFromTray(*this, [self] {
      if (self) self->OnTransferComplete();
    });
    return;
  }
  ShowInstruction(kAlreadyPicked);
}

// The tray becomes the held item before the wait; only the player's ray pauses for the delay.
engine::Routine MoneyBox::DelayedItemAssignment(float delay) {
  if (GameController* game = GameController::instance) game->UpdateCurrentPickedItem(gameObject());
  if (PlayerInteraction* ray = PlayerInteraction::instance) ray->gameStarted = false;
  co_await engine::Wait{delay};
  if (PlayerInteraction* ray = PlayerInteraction::instance) ray->gameStarted = true;
}

void MoneyBox::MoveTowardTargetPoint(engine::Transform* target) {
  if (!target) return;
  transform()->SetParent(nullptr, true);
  if (GameController* game = GameController::instance; game && game->currentPicketItem.get() == gameObject())
    game->UpdateCurrentPickedItem(nullptr);
  transform()->localScale = originalScale;
  // The pause after a pick-up must not outlive it, or the crosshair would stay off.
  if (PlayerInteraction* ray = PlayerInteraction::instance) ray->gameStarted = true;
  // Must come before StopAllRoutines, which would otherwise leave a stack hanging between slots
  // and a source tray's isTransferring set. The move to the counter starts after both, or it would
  // be stopped as well.
  CutTransfers(true);
  StopAllRoutines();
  StartRoutine(MoveSmoothlyToTarget(target->gameObject()));
}

engine::Routine MoneyBox::MoveSmoothlyToTarget(engine::Ref<engine::GameObject> target) {
  // Kinematic, so that gravity and collisions do not push the tray while its position is set by
  // hand each frame.
  if (engine::Rigidbody* body = Body(false)) body->isKinematic = true;
  while (target && glm::distance(transform()->position(), target->transform().position()) > 0.01f) {
    const engine::Vec3 from = transform()->position();
    const engine::Vec3 to = target->transform().position();
    const float step = kCounterMoveSpeed * engine::GameTime().deltaTime();
    const float left = glm::distance(from, to);
    // With a 0.02 s frame, step is 0.1: at 1 unit left the tray covers a tenth of the way, and at
    // 0.1 or less it lands exactly instead of overshooting. The division runs only when left is
    // greater than step, so it never divides by zero.
    transform()->SetPosition(left <= step ? to : from + (to - from) * (step / left));
    co_await engine::NextFrame{};
  }
  // A target destroyed on the way leaves the tray where it is, without the collider change or the
  // tutorial step.
  if (!target) co_return;
  // Closes the last 0.01 unit and applies the rotation, which the loop leaves alone.
  transform()->SetPositionAndRotation(target->transform().position(), target->transform().rotation());
  SetOwnColliders(true, false);
  if (TutorialStepDone(kWithdrawArea, kWithdrawTask, "PickMoney_FromSafe"))
    CompleteTutorialStep(kWithdrawArea, kWithdrawTask, "Place_MoneyBox_OnTable");
}

// The first counter with a matching id gets PickBox. Without a match there is only a warning, and
// the pick-up in OnInteract goes on.
void MoneyBox::OnPressBox() {
  for (const engine::Ref<BankReceptionComputer>& counter : allCounters)
    if (counter && counter->counterId == CounterId) {
      counter->PickBox();
      return;
    }
  engine::log::Warning("No matching counter found for ID: {}", CounterId);
}

void MoneyBox::Start() {
  VaultCarryItem::Start();
  // A tray authored standing on a counter's tray place is that counter's tray from the start.
  for (const engine::Ref<BankReceptionComputer>& counter : BankReceptionComputer::All()) {
    if (!counter || counter->MoneyBox || !counter->deskTray->BoxPoint) continue;
    if (glm::distance(counter->deskTray->BoxPoint->transform().position(), transform()->position()) > kOnCounterDistance) continue;
    // Both sides of the link are set together: the counter refers to the tray, and the tray finds
    // the counter again through CounterId in OnPressBox.
    counter->MoneyBox = this;
    counter->boxPointOccupied = true;
    CounterId = counter->counterId;
    return;
  }
}

// --- transfers ---------------------------------------------------------------------------------

int MoneyBox::StartTransfer(std::function<void()> onDone) {
  // Flights and transfers draw from the same counter. An id keeps naming its entry when others are
  // erased, which a position in the vector would not.
  const int id = nextId_++;
  transfers_.push_back({id, std::move(onDone)});
  return id;
}

// An id that has already ended is ignored, so a completion runs at most once.
void MoneyBox::EndTransfer(int id) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(), [id](const Transfer& t) { return t.id == id; });
  if (it == transfers_.end()) return;
  // Moved out and erased before the call, because the callback may itself start or end transfers
  // and so change the vector.
  std::function<void()> done = std::move(it->onDone);
  transfers_.erase(it);
  if (done) done();
}

void MoneyBox::PlacedMoneyInSafe(BankSafe& safe, std::function<void()> onDone) {
  VaultAnalyticsEvent("MoneyPlcdInSafe");
  StartRoutine(MoveChildrenOneByOne(&safe, std::move(onDone)));
}

void MoneyBox::PlacedMoneyInTray(BankSafe& safe, std::function<void()> onDone) {
  VaultAnalyticsEvent("MoneyPickFromSafe");
  StartRoutine(CollectMoneyFromSafe(&safe, std::move(onDone)));
}

void MoneyBox::PlacedMoneyInTrayFromTray(MoneyBox& source, std::function<void()> onDone) {
  StartRoutine(MoveFromTrayToThisBox(&source, std::move(onDone)));
}

engine::Routine MoneyBox::MoveChildrenOneByOne(engine::Ref<BankSafe> safe, std::function<void()> onDone) {
  // Registered before the loop, so the completion runs even when no stack moves.
  const int transfer = StartTransfer(std::move(onDone));
  // The safe is tested again on each round because it may have been destroyed during the previous
  // flight.
  for (int i = SlotCount() - 1; i >= 0 && safe; --i) {
    engine::GameObject* stack = NoteStackAt(i);
    if (!trayPlacers[i].isOccupied || !stack) continue;
    const int safeSlot = safe->FirstFreeSlot();
    if (safeSlot < 0) {
      ShowInstruction(kSafeFull);
      // Leaves the loop rather than the routine, since EndTransfer below still has to run.
      break;
    }
    // Both flags change before the flight, so another transfer cannot choose the same safe slot
    // while the stack is in the air.
    trayPlacers[i].isOccupied = false;
    safe->safePoints[safeSlot].isOccupied = true;
    stack->transform().SetParent(nullptr, true);
    co_await MoveToTarget(stack, safe->safePoints[safeSlot].point);
  }
  // The reminder to take a full tray to the safe has done its work once the tray is emptied there.
  if (HudCounters* hud = HudCounters::instance; hud && CheckBoxEmpty() && hud->gameProgressContainer.text == kFullTrayProgress)
    hud->UpdateGameProgressText(false, "");
  EndTransfer(transfer);
}

engine::Routine MoneyBox::CollectMoneyFromSafe(engine::Ref<BankSafe> safe, std::function<void()> onDone) {
  const int transfer = StartTransfer(std::move(onDone));
  // Empties the safe from its highest slot while the tray fills from its lowest. With stacks in
  // safe slots 0 to 2 and only tray slot 4 free, stack 2 goes to slot 4 and the next round stops.
  // A null safe starts at -1 and goes straight to EndTransfer.
  for (int j = safe ? static_cast<int>(safe->safePoints.size()) - 1 : -1; j >= 0 && safe; --j) {
    engine::GameObject* stack = safe->NoteStackAt(j);
    if (!safe->safePoints[j].isOccupied || !stack) continue;
    const int slot = FirstFreeSlot();
    if (slot < 0) {
      engine::log::Info("💰 MoneyBox is full.");
      break;
    }
    safe->safePoints[j].isOccupied = false;
    trayPlacers[slot].isOccupied = true;
    stack->transform().SetParent(nullptr, true);
    co_await MoveToTargetTaryPoint(stack, trayPlacers[slot].placerPoint);
  }
  EndTransfer(transfer);
}

// Runs on the receiving tray, so the flights and the completion are listed here, and disabling
// this tray, not the source, is what cuts them short.
engine::Routine MoneyBox::MoveFromTrayToThisBox(engine::Ref<MoneyBox> source, std::function<void()> onDone) {
  const int transfer = StartTransfer(std::move(onDone));
  for (int i = source ? source->SlotCount() - 1 : -1; i >= 0 && source; --i) {
    engine::GameObject* stack = source->NoteStackAt(i);
    if (!source->trayPlacers[i].isOccupied || !stack) continue;
    const int slot = FirstFreeSlot();
    if (slot < 0) {
      engine::log::Info("💼 This MoneyBox is full. Cannot accept more trays.");
      break;
    }
    source->trayPlacers[i].isOccupied = false;
    // Taken as the stack leaves, so nothing else can claim the slot while it flies.
    trayPlacers[slot].isOccupied = true;
    stack->transform().SetParent(nullptr, true);
    co_await MoveToTargetTaryPoint(stack, trayPlacers[slot].placerPoint);
  }
  VaultAnalyticsEvent("MoneyPickFromBox");
  EndTransfer(transfer);
}

engine::Routine MoneyBox::MoveToTarget(engine::Ref<engine::GameObject> stack, engine::Ref<engine::GameObject> target) {
  if (!stack || !target) co_return;
  const int flight = nextId_++;
  // Listed before the first wait, so a routine cut off at any frame can still be landed by
  // CutTransfers.
  flights_.push_back({flight, stack, target, false});
  engine::Transform& s = stack->transform();
  const engine::Vec3 startPos = s.position();
  const engine::Quat startRot = s.rotation();
  const engine::Vec3 startScale = s.localScale;
  float t = 0;
  while (t < 1 && stack && target) {
    // A 0.02 s frame adds 0.1. The last step can pass 1, so the blend uses the clamped k.
    t += kSafeMoveRate * engine::GameTime().deltaTime();
    const float k = std::clamp(t, 0.f, 1.f);
    s.SetPositionAndRotation(glm::mix(startPos, target->transform().position(), k),
                             glm::slerp(startRot, target->transform().rotation(), k));
    s.localScale = glm::mix(startScale, target->transform().localScale.get(), k);
    co_await engine::NextFrame{};
  }
  // Also reached when the stack or target has gone; LandFlight then just drops the record.
  LandFlight(flight);
}

engine::Routine MoneyBox::MoveToTargetTaryPoint(engine::Ref<engine::GameObject> stack, engine::Ref<engine::GameObject> target) {
  if (!stack || !target) co_return;
  const int flight = nextId_++;
  flights_.push_back({flight, stack, target, true});
  engine::Transform& s = stack->transform();
  // The stack flies tiny and gets its full StackScale only on landing.
  s.localScale = engine::Vec3(0.01f);
  s.SetParent(&target->transform(), true);
  while (stack && target) {
    // Each frame closes a share of the gap that remains: 0.02 s gives k = 0.6, so 1 unit shrinks
    // to 0.4 and then 0.16. A frame of a thirtieth of a second or longer gives k = 1 and arrives
    // at once.
    const float k = std::clamp(30 * engine::GameTime().deltaTime(), 0.f, 1.f);
    s.localPosition = glm::mix(s.localPosition.get(), engine::Vec3(0), k);
    s.localRotation = glm::slerp(s.localRotation.get(), engine::Quat(1, 0, 0, 0), k);
    // The angle runs from 0 to 360 degrees, so 359.8 is as close to aligned as 0.2; the test below
    // accepts both ends.
    const float angle = glm::degrees(glm::angle(s.localRotation.get()));
    if (glm::length(s.localPosition.get()) <= 0.01f && (angle <= 0.5f || angle >= 359.5f)) break;
    co_await engine::NextFrame{};
  }
  LandFlight(flight);
}

void MoneyBox::LandFlight(int id, bool save) {
  auto it = std::find_if(flights_.begin(), flights_.end(), [id](const Flight& f) { return f.id == id; });
  if (it == flights_.end()) return;
  // Copied because the erase invalidates the iterator. The record goes before the null test, so
  // CutTransfers' loop gets shorter even when a stack no longer exists.
  const Flight flight = *it;
  flights_.erase(it);
  if (!flight.stack || !flight.target) return;
  engine::Transform& s = flight.stack->transform();
  engine::Transform& point = flight.target->transform();
  if (flight.intoTray) {
    s.SetParent(&point, false);
    s.localPosition = engine::Vec3(0);
    s.localRotation = engine::Quat(1, 0, 0, 0);
    s.localScale = StackScale();
  } else {
    // The tray branch parents first and then sets local values; here the world pose and scale come
    // first, and the parent is set with the flag that keeps them.
    s.SetPositionAndRotation(point.position(), point.rotation());
    s.localScale = point.localScale;
    s.SetParent(&point, true);
  }
  // Saves after each stack rather than once per transfer, so a transfer stopped halfway has its
  // landed stacks recorded.
  if (save) SaveVaultStacks();
}

// Flights land before the completions run, so a callback finds no stack of this tray in the air.
// Stacks whose turn had not come stay where they were.
void MoneyBox::CutTransfers(bool save) {
  while (!flights_.empty()) LandFlight(flights_.front().id, save);
  while (!transfers_.empty()) EndTransfer(transfers_.front().id);
}

// Deactivation ends the tray's routines: land what is in flight and release the transfer flags.
// No save from here: the scene may be going, and a save of half of it would lose stacks.
void MoneyBox::OnDisable() { CutTransfers(false); }

// A safe slot is marked taken during the flight but gets its child only on landing, so NoteStackAt
// cannot find that stack yet; the flight's target can.
engine::GameObject* MoneyBox::StackFlyingTo(const engine::GameObject* point) const {
  for (const Flight& flight : flights_)
    if (flight.target.get() == point && flight.stack) return flight.stack.get();
  return nullptr;
}

}  // namespace game
