// The bank machine's balance bookkeeping, registration and pick-up.
#include "bank/bank_machines.h"

#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "premises/item_hands.h"

namespace game {

// Keeps a machine's balance in step with its item record, tells BankManager when the machine is
// added, restored or removed, and decides whether a tap may lift it. Each frame Update copies
// totalBalance into the record; the opposite direction runs through balanceSavedUpdate when a
// saved record is restored.
void BankMachines::ReadFields(engine::FieldReader& f) {
  BankFurniture::ReadFields(f);
  f("machineType", machineType)("totalBalance", totalBalance);
}

void BankMachines::Update() {
  BankFurniture::Update();
  // The machine's own total leads: a change made only in the record is overwritten here on the
  // next frame.
  balanceSaved();
  UpdateBalanceSigns();
}

void BankMachines::balanceSaved() {
  if (itemsSavingProps) itemsSavingProps->machineBalance = totalBalance;
}

void BankMachines::balanceSavedUpdate() {
  if (itemsSavingProps) totalBalance = itemsSavingProps->machineBalance;
}

void BankMachines::RegisterPlaced() {
  if (BankManager::instance) BankManager::instance->AddNewMachine(gameObject());
}

void BankMachines::RegisterRestored() {
  if (BankManager::instance) BankManager::instance->AddSavedMachine(gameObject());
}

void BankMachines::BeforeDrop() {
  if (BankManager::instance) BankManager::instance->RemoveMachine(gameObject());
}

void BankMachines::SettleColliders() {
  // The base pass comes first, since it would otherwise undo the trigger flag set below.
  BankFurniture::SettleColliders();
  auto colliders = gameObject()->GetComponentsInChildren<engine::Collider>(true);
  if (colliders.size() > 1) colliders[1]->isTrigger = true;
}

void BankMachines::HoverAsMachine() {
  if (MachineInUse()) return ShowInUseHover();
  ShowPickHover(true);
}

void BankMachines::OnInteract() {
  if (!HandsAreEmpty() || MachineInUse()) return;
  if (RidingTrolley()) return ShowInstruction(kAlreadySelected);
  // Removed from the bank hub before it is lifted, while it still stands in its place.
  if (canPlaceDynamically && IsPlacedRight()) UnregisterForMove();
  PickUpToMove();
  ReportPickTutorial();
}

}  // namespace game
