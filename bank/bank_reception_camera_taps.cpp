// What a tap on the desk does, by the kind of object it lands on: the counting machine, the deposit
// note stack, a locker valuable, or the loan form.
#include <tuple>

#include "bank/bank_brief_case.h"
#include "bank/bank_lockers_items.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_serving.h"
#include "bank/bank_reception_tray.h"
#include "bank/counting_machine.h"
#include "bank/deposit_notes.h"
#include "bank/loan_application.h"
#include "bank/money_box.h"
#include "bank/withdraw_notes.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"

namespace game {

namespace {
// Routes a desk tap by the component found on the tapped object, tested in a fixed order that
// stops at the first match. The notes in NoteStack link several cases: a tap on the counting
// machine sends them on, and they also supply the points that a note in hand travels through. The
// remaining methods reach the same stack to send it to a tray slot or to write the count on the
// machine's text.
DepositNotes* StackOf(const engine::Ref<engine::GameObject>& stack) { return stack ? stack->GetComponent<DepositNotes>() : nullptr; }
}  // namespace

void BankReceptionCamera::TapDeskObject(engine::GameObject& object) {
  BankReceptionComputer* computer = ReceptionComputer.get();
  DepositNotes* stack = StackOf(NoteStack);

  if (auto* machine = object.GetComponent<CountingMachine>()) {
    currentInteractingObj = &object;
    // Both members copy the stack's flags before the branch below changes them. Notes go to the
    // machine only when touched and not already on their way; the branch then flips both flags, so
    // an immediate second tap fails the test.
    interactNote = stack && stack->hasInteracted;
    MoveTowardMachine = stack && stack->towardMachine;
    if (stack && interactNote && !MoveTowardMachine) {
      stack->hasInteracted = false;
      stack->towardMachine = true;
      stack->MoveNoteAgainToTarget();
      machine->OnInteract(counterId);
    }
    WithdrawNotes* note = noteInhand ? noteInhand->GetComponent<WithdrawNotes>() : nullptr;
    // A note in hand needs the stack as well, because the stack holds the three points of its
    // path. With no tray, noteInHandIndex keeps its earlier value and the note still moves.
    if (note && stack) {
      auto [machinePoint, countPoint, finalPoint] = stack->countingMachinePoints();
      game::MoneyBox* tray = computer ? BankReceptionTray::Of(*computer).MoneyBox.get() : nullptr;
      if (tray) noteInHandIndex = tray->GetLastIndexMoneyInbox();
      note->MoveNoteAgainToTarget(machinePoint, countPoint, finalPoint);
      checkCounting();
      // Emptying the hand keeps a further tap on the machine from sending the same note and
      // starting the count again.
      noteInhand = nullptr;
    }
    return;
  }
  if (auto* notes = object.GetComponent<DepositNotes>()) {
    // The test is on NoteStack, not on the tapped notes, and comes first so that a dropped tap
    // leaves currentInteractingObj alone.
    if (stack && stack->isTouch) return;
    currentInteractingObj = &object;
    notes->OnInteract(counterId);
    return;
  }
  if (auto* item = object.GetComponent<BankLockersItems>()) {
    currentInteractingObj = &object;
    engine::GameObject* bag = computer ? BankReceptionServing::Of(*computer).spawnedBriefCase.get() : nullptr;
    BankBriefCase* briefCase = bag ? bag->GetComponent<BankBriefCase>() : nullptr;
    // The lookup below also marks the slot as taken, so it must run only when an item is ready to
    // go there.
    if (!briefCase) return;
    // A full briefcase leaves the item on the desk.
    if (engine::Transform* slot = briefCase->GetAvailablePointAndMarkOccupied()) item->OnInteract(slot);
    return;
  }
  if (auto* form = object.GetComponent<LoanApplication>()) {
    if (form->isTouch) return;
    currentInteractingObj = &object;
    // Without a bank manager the form still gets its call, with -1 as the kind.
    const int kind = BankManager::instance ? BankManager::instance->GetCounterType(counterId) : -1;
    form->OnInteract(static_cast<BankCounterType>(kind));
  }
}

void BankReceptionCamera::NoteMoveTowardMoneyBoxPoint(engine::GameObject* targetPoint) {
  if (DepositNotes* stack = StackOf(NoteStack); stack && targetPoint) stack->towardMoneyBox(&targetPoint->transform());
}

void BankReceptionCamera::ShowOnCountingMachine(int value) {
  if (DepositNotes* stack = StackOf(NoteStack); stack && stack->CountingMachineTxt) stack->CountingMachineTxt->text = std::to_string(value);
}

}  // namespace game
