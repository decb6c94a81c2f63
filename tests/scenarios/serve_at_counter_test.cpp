// The counter, played: a visitor sits at the account-opening counter, the player walks behind it,
// taps the computer, glides into the counter camera, finds the visitor's card on the monitor and the
// HUD, presses the overlay's buttons and glides back out with the controls on.
#include <gtest/gtest.h>

#include "bank/bank_customer.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "engine/core/camera.h"
#include "engine/core/script_runner.h"
#include "engine/graphics/text_mesh.h"
#include "premises/controlsmanager.h"
#include "support/visitor_scene_test.h"
#include "ui/bank_reception_ui.h"

using namespace game;

namespace {

const std::string kScript = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/serve_at_counter.script";

class ServeAtCounterScenario : public testing_support::VisitorSceneTest {
 protected:
  // The result is dereferenced unchecked, so the id must belong to a counter that exists by then;
  // the test asks only after OpenFurnishedBank.
  BankReceptionComputer& Computer(int id) { return *BankReceptionComputer::WithCounterId(id); }
};

TEST_F(ServeAtCounterScenario, WalkInTapTheComputerReadTheCardConfirmAndLeave) {
  SeedFinishedTutorial();
  OpenFurnishedBank(1, 0, 1);
  BankReceptionComputer& counter = Computer(0);
  // The script starts only once somebody is seated, because the name compared below is read from
  // this visitor.
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(counter.bankCustomer); }, 60 * 120))
      << "a visitor sits down at counter 0";
  const BankCustomer& visitor = *counter.bankCustomer;
  const std::string name = visitor.customerName + " " + visitor.customerLastName;
  BankReceptionCamera& camera = *counter.seat->receptionCamScript;

  engine::ScriptRunner script;
  ASSERT_TRUE(script.ParseFile(kScript)) << script.error();
  // Each flag latches: the seated view is gone by the time the script ends, so it is sampled after
  // every frame and judged after the loop.
  bool seatedSeen = false, cardSeen = false, recordSeen = false, controlsOffSeen = false;
  float seatFov = 0;
  engine::ScriptRunner::Status status;
  // Tick comes before Step, so a frame runs with whatever the script has just done. The loop has
  // no frame limit of its own; it ends only when the script stops running.
  while ((status = script.Tick(engine())) == engine::ScriptRunner::Status::Running) {
    Step();
    // Frames before sitting down, after leaving and during a glide are skipped, so a field of view
    // halfway through the glide never reaches seatFov.
    if (!counter.enterCounter || camera.startTransition) continue;
    seatedSeen = true;
    // Overwritten on each settled frame, so the last one counts; it stays 0 if the seat was never
    // reached.
    seatFov = camera.gameObject()->GetComponent<engine::Camera>()->fieldOfView;
    controlsOffSeen = controlsOffSeen || !Controlsmanager::instance->crosshair->activeSelf();
    BankReceptionUI& hud = *BankReceptionUI::instance;
    // Panel and name must match in the same frame; the right text on a hidden panel does not
    // count.
    cardSeen = cardSeen || (hud.indentityPanel.shown && hud.nameTxt.text == name);
    recordSeen = recordSeen || (counter.screens->IDPanel->activeSelf() && counter.screens->NameTxt->text == name);
  }
  ASSERT_NE(status, engine::ScriptRunner::Status::Failed) << script.error();
  EXPECT_TRUE(seatedSeen) << "the glide reached the counter camera";
  EXPECT_FLOAT_EQ(seatFov, counter.focusCoustomerFieldOfView) << "the seat's field of view, exactly";
  EXPECT_TRUE(controlsOffSeen) << "the first-person controls are off while seated";
  EXPECT_TRUE(cardSeen) << "the HUD's identity card shows the visitor";
  EXPECT_TRUE(recordSeen) << "the monitor's record shows the visitor";

  EXPECT_FALSE(counter.enterCounter) << "the player left the seat";
  EXPECT_FALSE(camera.gameObject()->activeSelf()) << "the counter camera is off again";
  EXPECT_EQ(camera.bankReceptionCounterCameraState, BankReceptionCounterCameraState::Default);
  EXPECT_TRUE(Controlsmanager::instance->crosshair->activeSelf()) << "the controls are back";
  EXPECT_FLOAT_EQ(Controlsmanager::instance->charactercontroller->MaxStableMoveSpeed, 4.5f);
  EXPECT_EQ(Bank().currentlyPlayerOccupiedTable, -1);
  // Compares addresses, so another visitor with the same name would not pass.
  EXPECT_EQ(counter.bankCustomer.get(), &visitor) << "the visitor stays seated for the next visit";
}

}  // namespace
