// The counter's notes on a small desk: the deposit stack's timeline from the first tap to its copy
// in a tray slot, repeated taps, resets mid-flight, and the withdrawal note's run and rejection.
#include <gtest/gtest.h>

#include "bank/deposit_notes.h"
#include "bank/money_box.h"
#include "bank/withdraw_notes.h"
#include "engine/core/engine.h"
#include "support/engine_test.h"

using namespace game;

namespace {

// Drives the deposit and withdrawal notes frame by frame between bare marker objects and one real
// tray, without a counter or a visitor. The fixture wires a single deposit stack, and the tests
// call its tap, move and reset methods directly, then measure in simulated seconds how long each
// stage takes. Withdrawal notes are made inside their own test because they start flying as soon
// as they are switched on.
class CounterNotesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    spawn = Point("Spawn", {-1.3f, 1.1f, 0.4f});
    desk = Point("Desk", {-0.1f, 1.08f, -0.1f});
    inlet = Point("Inlet", {1.3f, 1.3f, -0.25f});
    count = Point("Count", {1.3f, 1.3f, -0.3f});
    hand = Point("Hand", {-0.2f, 1.3f, 0.45f});
    drawer = Point("Drawer", {0, 0.9f, 0.5f});
    tray = engine::Instantiate("money_box_plastic", {0.5f, 1.05f, 0}, {1, 0, 0, 0})->GetComponent<MoneyBox>();
    engine::GameObject* object = engine().CreateObject("DepositNoteStack", nullptr);
    // The stack stays inactive until its points are wired and its scale is set, so activation
    // already finds them; the first test expects it at the spawn point without any further call.
    object->SetActive(false);
    object->AddComponent<engine::MeshRenderer>();
    notes = object->AddComponent<DepositNotes>();
    notes->spawnPoint = spawn;
    notes->targetPoint = desk;
    notes->countingMachinePoint = inlet;
    notes->countPoint = count;
    notes->drawerPoint = drawer;
    notes->noteCopyPrefab.name = "note_stack";
    object->transform().localScale = engine::Vec3(30);
    object->SetActive(true);
  }
  engine::GameObject* Point(const char* name, engine::Vec3 at) {
    engine::GameObject* o = engine().CreateObject(name, nullptr);
    o->transform().SetPosition(at);
    return o;
  }
  engine::Vec3 Scale() const { return notes->transform()->localScale; }
  // The height alone is not enough: countingDone must also have dropped again, so a frame in which
  // it is still raised does not count as finished.
  bool Counted() const { return Scale().y == DepositNotes::kGrownHeight && !notes->countingDone; }
  // Seconds of frames until `done` holds, or -1 after `limit`.
  double SecondsUntil(const std::function<bool()>& done, double limit = 10) {
    // Takes one Step as a sixtieth of a second, so the default limit is 600 frames. The condition
    // is tested before stepping, so one that already holds gives 0, and the -1 of a timeout fails
    // the EXPECT_NEAR checks on it.
    for (int frame = 0; frame < limit * 60; ++frame) {
      if (done()) return frame / 60.0;
      Step();
    }
    return -1;
  }

  engine::GameObject *spawn, *desk, *inlet, *count, *hand, *drawer;
  MoneyBox* tray = nullptr;
  DepositNotes* notes = nullptr;
};

TEST_F(CounterNotesTest, TheCountedStackIsReadyThreePointSixSecondsAfterTheFirstTapPlusTheTimeBetweenTaps) {
  EXPECT_EQ(notes->transform()->position(), spawn->transform().position());
  notes->OnInteract(1);
  EXPECT_TRUE(notes->isTouch);
  const double toDesk = SecondsUntil([&] { return notes->hasInteracted; });
  EXPECT_NEAR(toDesk, 0.5, 0.05);
  EXPECT_EQ(Scale(), DepositNotes::DeskScale());
  EXPECT_FALSE(notes->isTouch);

  const engine::Vec3 hovering = notes->transform()->position();
  notes->OnInteract(1);  // a second tap while it hovers
  EXPECT_TRUE(notes->hasInteracted);
  EXPECT_FALSE(notes->towardMachine);
  StepSeconds(1);  // the player looks before tapping the machine
  EXPECT_LT(glm::distance(notes->transform()->position(), hovering), 0.02f) << "hovers in place";

  // The test makes the switch from desk to machine itself: the flags change first, then the second
  // move is started.
  notes->hasInteracted = false;
  notes->towardMachine = true;
  notes->MoveNoteAgainToTarget();
  notes->OnInteract(1);
  EXPECT_FALSE(notes->isTouch) << "taps while it is counted do nothing";
  bool sawCountingDone = false;
  const double counted = SecondsUntil([&] {
    // Sampled on each frame because the flag is temporary; once Counted() holds it is down again
    // and could not be seen afterwards.
    sawCountingDone |= notes->countingDone;
    return Counted();
  });
  // The sum is 3.1 s, and the 0.5 s flight to the desk measured above brings it to 3.6 s.
  EXPECT_NEAR(counted, 0.5 + 1 + 0.1 + 1.5, 0.1) << "3.6 s from the first tap, less the flight to the desk";
  EXPECT_TRUE(sawCountingDone) << "the count-up is told when the stack reaches the count point";
  EXPECT_EQ(Scale(), engine::Vec3(60, 120, 60));
}

TEST_F(CounterNotesTest, AConfirmedStackLeavesACopyInTheReservedSlotAndGoesBackHidden) {
  const auto [slotPoint, index] = tray->GetAvailablePoint();
  auto* const slot = slotPoint;  // a lambda below reads it (no binding captures before Clang 16)
  ASSERT_EQ(index, 0);
  notes->towardMoneyBox(slot);
  EXPECT_TRUE(notes->IsMovingToSlot(slot->gameObject()));
  const double landed = SecondsUntil([&] { return slot->childCount() > 0; });
  // The copy appears under the slot after about 0.7 s; the stack itself needs the further wait
  // below before it is hidden and back at its spawn point.
  EXPECT_NEAR(landed, 0.2 + 0.5, 0.05);
  EXPECT_EQ(slot->GetChild(0)->localScale, engine::Vec3(30)) << "a cashier's deposit keeps the resting scale";
  EXPECT_EQ(slot->GetChild(0)->gameObject()->GetComponent<MoneyBox>(), nullptr);
  EXPECT_TRUE(tray->CheckMoneyInbox());
  StepSeconds(1.1);
  EXPECT_FALSE(notes->gameObject()->activeSelf());
  EXPECT_EQ(notes->transform()->position(), spawn->transform().position());
}

TEST_F(CounterNotesTest, AResetEndsEveryStepAndAStackOnItsWayIntoTheTrayStillLands) {
  notes->OnInteract(1);
  // Less than the half second the flight takes, so the reset catches the stack in the air.
  StepSeconds(0.2);
  notes->onPressRej();
  EXPECT_FALSE(notes->gameObject()->activeSelf());
  EXPECT_FALSE(notes->isTouch || notes->hasInteracted || notes->towardMachine || notes->countingDone);
  EXPECT_EQ(notes->transform()->position(), spawn->transform().position());
  notes->gameObject()->SetActive(true);
  notes->OnInteract(1);
  EXPECT_TRUE(notes->isTouch) << "the next visitor's stack takes a tap again";

  notes->OnLeaveCounter();
  // The reset left the object hidden, so it is switched on again before the next move.
  notes->gameObject()->SetActive(true);
  const auto [slot, index] = tray->GetAvailablePoint();
  notes->towardMoneyBox(slot);
  // Short of the 0.7 s a landing takes, so the copy is not in the slot yet. No frame runs between
  // leaving and the check, so OnLeaveCounter itself has to finish the delivery.
  StepSeconds(0.4);
  notes->OnLeaveCounter();
  ASSERT_EQ(slot->childCount(), 1) << "no reserved slot is left empty";
  EXPECT_FALSE(notes->IsMovingToTray());
}

TEST_F(CounterNotesTest, AWithdrawalNoteFliesToTheHandThroughTheMachineToTheTableOrIntoTheDrawer) {
  // Each note gets its target while inactive; switching it on starts the flight to the hand, with
  // no tap needed.
  auto make = [&] {
    engine::GameObject* o = engine::Instantiate("note_stack", spawn->transform().position(), {1, 0, 0, 0});
    o->SetActive(false);
    auto* note = o->AddComponent<WithdrawNotes>();
    note->targetPoint = hand;
    o->SetActive(true);
    return note;
  };
  WithdrawNotes* note = make();
  bool reached = false;
  note->onReachedTarget = [&] { reached = true; };
  EXPECT_NEAR(SecondsUntil([&] { return reached; }), 0.5, 0.05);
  EXPECT_EQ(note->transform()->localScale, WithdrawNotes::HandScale());
  // The spawn marker stands in for the table here, which is why the final position is compared
  // with it.
  note->MoveNoteAgainToTarget(&inlet->transform(), &count->transform(), &spawn->transform());
  const double atTable = SecondsUntil([&] { return note->transform()->localScale == WithdrawNotes::TableScale(); });
  EXPECT_NEAR(atTable, 0.5 + 1 + 0.1 + 1.5 + 0.5, 0.1);
  EXPECT_LT(glm::distance(note->transform()->position(), spawn->transform().position()), 1e-4f);

  // The Ref turns false once the object is destroyed, so it can still be asked at the end, when a
  // plain pointer would dangle.
  engine::Ref<engine::GameObject> rejected(make()->gameObject());
  // Forty frames are about 0.67 s, past the 0.5 s flight, so the note is already in the hand when
  // it is rejected.
  Step(40);
  rejected->GetComponent<WithdrawNotes>()->onPressRej(&drawer->transform());
  // The two waits bracket the destruction: the note must exist at 0.45 s and be gone by 0.65 s.
  StepSeconds(0.45);
  EXPECT_TRUE(rejected) << "still flying into the drawer";
  StepSeconds(0.2);
  EXPECT_FALSE(rejected) << "destroyed in the drawer";
}

}  // namespace
