// The counter in the real game scene: the seat's gates, the glide and the desk taps, drag-to-look,
// the overlay's keypad and note buttons, the identity card and the ID scanner's wear and repair.
#include <gtest/gtest.h>

#include "bank/bank_customer.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_reception_camera.h"
#include "bank/bank_reception_camera_rotate.h"
#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_tray.h"
#include "bank/bank_reception_identity.h"
#include "bank/bank_reception_screens.h"
#include "bank/bank_reception_seat.h"
#include "bank/card_machine.h"
#include "bank/money_box.h"
#include "core/game_controller.h"
#include "engine/core/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "premises/controlsmanager.h"
#include "premises/player_interaction.h"
#include "staff/technician_manager.h"
#include "support/bank_scene_test.h"
#include "ui/bank_reception_ui.h"
#include "ui/game_tutorial_manager.h"

using namespace game;

namespace {

// Plays the counters of the started game scene, with the tutorial finished and the bank bought.
// The tests reach a desk through its counter id and from there its seat camera, tray, screens and
// scanner, while the overlay, the HUD and the game controller are shared by all desks. Sitting
// down starts a glide, and the overlay appears only once it ends, so most tests wait after sitting
// or leaving. Visitors are seated through the same call the game uses, and scanner damage is
// followed through events, the technician's list and the saved data.
class CounterDeskTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    SeedFinishedTutorial();
    StartGame();
    BuyBank();
  }
  // The result is dereferenced unchecked, so the id must belong to a counter in the scene.
  BankReceptionComputer& Computer(int id) { return *BankReceptionComputer::WithCounterId(id); }
  BankReceptionCamera& CameraOf(int id) { return *Computer(id).seat->receptionCamScript; }
  BankReceptionUI& Overlay() { return *BankReceptionUI::instance; }
  // An object by its path from a root object, as the scripts name it.
  engine::GameObject* Find(const std::string& path) {
    // Splits at the first slash: "CounterHUD/Panel/LeaveButton" looks up the root "CounterHUD" and
    // then "Panel/LeaveButton" beneath it. A bare name also finds inactive objects. A missing root
    // or child gives null.
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return engine().FindIncludingInactive(path);
    engine::GameObject* root = engine().Find(path.substr(0, slash));
    engine::Transform* child = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
    return child ? child->gameObject() : nullptr;
  }
  // Takes the seat at counter `id` as a tap does and lets the glide end.
  void Sit(int id) {
    Computer(id).OnInteract();
    // Longer than the glide, which the sitting test below finds still running at 0.5 s and over by
    // 1.1 s.
    StepSeconds(1.2);
  }
  // A visitor made from the real template, seated at counter `id` as the visitor seats itself.
  BankCustomer& SeatVisitor(int id, const std::string& action) {
    engine::GameObject* object = engine::Instantiate("bank_customer_male_0", {0, 0, 3}, engine::Quat(1, 0, 0, 0));
    // The component may sit on a child, even an inactive one, hence the search with true; tests
    // that remove a visitor therefore destroy its Root().
    BankCustomer& visitor = *object->GetComponentInChildren<BankCustomer>(true);
    visitor.selectedAction = action;
    visitor.customerName = "Ada";
    visitor.customerLastName = "Stone";
    visitor.issueDate = "01/02/2020";
    visitor.expireDate = "01/02/2030";
    visitor.IDNumber = "123456789012345";
    visitor.Cus_Picture = "pictures/ada.png";
    visitor.misMatch_Picture = "pictures/other.png";
    // The false name and the picture above differ from the real ones, so a test can tell which of
    // them a record shows.
    visitor.customerFakeName = "Eve";
    visitor.customerFakeLastName = "Marsh";
    visitor.customerStatus = BankCustomer::CustomerStatus::AtCounter;
    // Called last, so the desk receives a visitor whose details are already filled in.
    Computer(id).SetCustomertoCounter(&visitor, Computer(id).counterType, visitor.customerLoanRequestInfo);
    return visitor;
  }
};

// ---- the seat ----

TEST_F(CounterDeskTest, TheTapsGatesRefuseInTheirOrder) {
  struct Case {
    const char* what;
    int counter;
    int accountsOpened;
    bool tool, trolley;
    const char* label;  // the hover label a refusal leaves, empty when the player sits
  };
  // The label has three meanings: text is a refusal that shows it, an empty string means the
  // player sits, and null is a refusal that leaves the label empty. Nine accounts refuse the
  // deposit counter, while the following cases have ten, so that gate is passed and a later one
  // decides.
  const Case cases[] = {
      {"account counter, no accounts yet", 0, 0, false, false, ""},
      {"deposit counter before ten accounts", 1, 9, false, false, BankReceptionComputer::kOpenTenAccounts},
      {"a hand tool is ignored", 1, 10, true, false, nullptr},
      {"riding the trolley", 2, 10, false, true, BankReceptionComputer::kNoTrolley},
      {"empty hands and no tray still sit down", 2, 10, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Record().OpenAccCustomerServed = c.accountsOpened;
    BankReceptionComputer& computer = Computer(c.counter);
    // No tray in any case, so the last one shows that a missing tray does not prevent sitting
    // down.
    computer.MoneyBox = nullptr;
    computer.boxPointOccupied = false;
    GameController& game = *GameController::instance;
    engine::GameObject* hammer = Find("Hammer");
    game.currentPickedTool = c.tool ? hammer : nullptr;
    game.isMountedOnTrolley = c.trolley;
    // Cleared so that a label left by the previous case cannot pass for this one's refusal.
    Hud().messages.hoverItemNameText.text.clear();
    computer.OnInteract();
    // Both are put back right after the tap, because the controller is shared and the next case
    // must start with free hands.
    game.currentPickedTool = nullptr;
    game.isMountedOnTrolley = false;
    // Read straight after the tap: the seat is taken at once, before the glide has run.
    const bool sat = computer.enterCounter;
    if (c.label && *c.label) {
      EXPECT_FALSE(sat);
      EXPECT_EQ(Hud().messages.hoverItemNameText.text, c.label);
    } else if (!c.label) {
      EXPECT_FALSE(sat);
      EXPECT_TRUE(Hud().messages.hoverItemNameText.text.empty());
    } else {
      EXPECT_TRUE(sat);
      // The glide in has to finish before leaving, and the glide out before the next case, which
      // expects a standing player.
      StepSeconds(1.2);
      computer.LeaveCounterBtnClicked();
      StepSeconds(1.2);
      EXPECT_FALSE(computer.enterCounter);
    }
  }
}

TEST_F(CounterDeskTest, AHeldTrayIsPlacedOnAFreeTrayPointInsteadOfSitting) {
  Record().OpenAccCustomerServed = 10;
  BankReceptionComputer& computer = Computer(2);
  engine::GameObject* tray = engine::Instantiate("money_box_plastic", {0, 1, 0}, engine::Quat(1, 0, 0, 0));
  // The desk's own tray is forgotten first; with the point occupied there would be nowhere to set
  // the held one down.
  computer.MoneyBox = nullptr;
  computer.boxPointOccupied = false;
  GameController::instance->currentPicketItem = tray;
  computer.OnInteract();
  EXPECT_FALSE(computer.enterCounter);
  EXPECT_EQ(computer.MoneyBox.get(), tray->GetComponent<MoneyBox>());
  EXPECT_TRUE(computer.boxPointOccupied);
  EXPECT_FALSE(GameController::instance->currentPicketItem);
  // The desk's bookkeeping changes within the tap, but the tray still has to travel, so its
  // position is compared only after this wait.
  StepSeconds(2);
  EXPECT_LT(glm::distance(tray->transform().position(), computer.deskTray->BoxPoint->transform().position()), 0.02f);
  EXPECT_EQ(tray->GetComponent<MoneyBox>()->CounterId, 2) << "the desk tags its tray";
}

// With a tray in hand the crosshair on a computer offers to set it down only where the tray point
// is free; where a tray stands, the counter's own label shows as with empty hands.
TEST_F(CounterDeskTest, HoveringAComputerWithATrayInHandShowsWhatATapThereDoes) {
  // Ten accounts pass the gate that refuses the deposit counter at nine.
  Record().OpenAccCustomerServed = 10;
  Step();
  ASSERT_TRUE(Computer(1).MoneyBox && Computer(2).MoneyBox) << "both desks are authored with their trays";
  const std::string tray = Computer(1).MoneyBox->gameObject()->name;
  MovePlayerTo({Computer(1).transform()->position().x, 0, 8.8f});
  ASSERT_EQ(Tap(tray), "");
  StepSeconds(1.6);
  ASSERT_EQ(GameController::instance->currentPicketItem.get(), engine().Find(tray)) << "the tray is in hand";
  // Picking up counter 1's tray freed its point while counter 2 still has its own, which gives the
  // two cases below one occupied and one free desk.
  ASSERT_FALSE(Computer(1).boxPointOccupied);

  const struct {
    int counter;
    const char* label;
  } cases[] = {{2, "Tap to Serve Withdrawal Customers"}, {1, BankReceptionComputer::kPlaceMoneyBox}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    MovePlayerTo({Computer(c.counter).transform()->position().x, 0, 8.8f});
    // The label follows the crosshair from frame to frame, so a few frames pass before it is read.
    Run("look-at BankCounters/Counter_" + std::to_string(c.counter) + "/Desk/Computer\nframes 3\n");
    const UiLabel& hover = Hud().messages.hoverItemNameText;
    ASSERT_TRUE(hover.label);
    EXPECT_TRUE(hover.label->gameObject()->activeInHierarchy()) << "the label is on screen";
    EXPECT_EQ(hover.label->text, c.label);
  }
}

// Seated, the crosshair is off and nothing is aimed at: the computer's hover label, shown while
// walking up to it, must not stay drawn across the desk.
TEST_F(CounterDeskTest, SeatedNoHoverLabelIsDrawnOverTheDesk) {
  MovePlayerTo({Computer(0).transform()->position().x, 0, 8.8f});
  Run("look-at BankCounters/Counter_0/Desk/Computer\ntap BankCounters/Counter_0/Desk/Computer\nwait 3\n");
  ASSERT_TRUE(Computer(0).enterCounter);
  // Reads what is really drawn, since the label may keep its text while hidden.
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.hoverItemNameText), "");
  Computer(0).LeaveCounterBtnClicked();
  StepSeconds(1.5);
  ASSERT_FALSE(Computer(0).enterCounter);
  Run("look-at BankCounters/Counter_0/Desk/Computer\nframes 3\n");
  EXPECT_EQ(testing_support::DrawnText(engine(), Hud().messages.hoverItemNameText), "Tap to Serve New Account Customers")
      << "standing again, the label follows the crosshair";
}

TEST_F(CounterDeskTest, SittingGlidesToTheSeatAndLeavingBackWithTheControlsOn) {
  BankReceptionComputer& computer = Computer(0);
  BankReceptionCamera& camera = CameraOf(0);
  engine::Camera& lens = *camera.gameObject()->GetComponent<engine::Camera>();
  // Taken before the tap, while the main camera is still the player's; the glide back has to end
  // here.
  const engine::Vec3 start = engine::Camera::main()->transform()->position();
  computer.OnInteract();
  EXPECT_TRUE(computer.enterCounter);
  EXPECT_FALSE(Controlsmanager::instance->crosshair->activeSelf());
  EXPECT_TRUE(camera.gameObject()->activeSelf());
  // Two samples of one glide: at 0.5 s it is under way with the overlay hidden, and at 1.1 s in
  // total it has arrived.
  StepSeconds(0.5);
  EXPECT_TRUE(camera.startTransition) << "half way";
  EXPECT_FALSE(Overlay().bankReceptionPanel.shown) << "the overlay waits for the arrival";
  StepSeconds(0.6);
  EXPECT_FALSE(camera.startTransition);
  EXPECT_FLOAT_EQ(lens.fieldOfView, computer.focusCoustomerFieldOfView);
  // The seat position is stored relative to the computer, so it is turned into world space before
  // comparing.
  const engine::Vec3 seat = computer.transform()->TransformPoint(computer.initialPos);
  EXPECT_LT(glm::distance(camera.transform()->position(), seat), 1e-4f);
  EXPECT_TRUE(Overlay().bankReceptionPanel.shown);
  EXPECT_EQ(Overlay().ActiveCounterId, 0);
  EXPECT_EQ(Bank().currentlyPlayerOccupiedTable, 0);

  // The overlay closes within this call, but the seat is given up only when the glide back ends,
  // so enterCounter is checked after the wait.
  Overlay().OnLeaveCounter();
  EXPECT_FALSE(Overlay().bankReceptionPanel.shown);
  StepSeconds(1.1);
  EXPECT_FALSE(computer.enterCounter);
  EXPECT_LT(glm::distance(camera.transform()->position(), start), 1e-3f) << "back at the player's eyes";
  EXPECT_FLOAT_EQ(lens.fieldOfView, computer.initialFieldOfView);
  EXPECT_TRUE(Controlsmanager::instance->crosshair->activeSelf());
  EXPECT_FLOAT_EQ(Controlsmanager::instance->charactercontroller->MaxStableMoveSpeed, 4.5f);
  EXPECT_EQ(camera.bankReceptionCounterCameraState, BankReceptionCounterCameraState::Default);
  // Here -1 means that the player occupies no counter.
  EXPECT_EQ(Bank().currentlyPlayerOccupiedTable, -1);
}

TEST_F(CounterDeskTest, AskingForTheSameGlideTwiceRunsOneAndKeepsItsCompletion) {
  BankReceptionCamera& camera = CameraOf(0);
  // No computer seats the player in this test, so the camera object has to be switched on by hand
  // before it can glide.
  camera.gameObject()->SetActive(true);
  int first = 0, second = 0;
  camera.SetCameraState(BankReceptionCounterCameraState::Enter, [&] { ++first; });
  StepSeconds(0.3);
  // No frame runs between this reading and the second request, so any change in the value would
  // come from the request itself.
  const float progress = camera.transitionVal;
  camera.SetCameraState(BankReceptionCounterCameraState::Enter, [&] { ++second; });
  EXPECT_FLOAT_EQ(camera.transitionVal, progress) << "not restarted";
  StepSeconds(1);
  EXPECT_EQ(first, 1);
  // The repeated request is ignored as a whole, its callback included; a caller cannot count on
  // being told when it asks for a glide already running.
  EXPECT_EQ(second, 0);
}

TEST_F(CounterDeskTest, DeskTapsAreDroppedDuringAGlideAndOverlayPressesStayOnTheOverlay) {
  Sit(0);
  BankReceptionCamera& camera = CameraOf(0);
  engine::Camera& lens = *camera.gameObject()->GetComponent<engine::Camera>();
  engine::GameObject* machine = Find("BankCounters/Counter_0/Desk/CountingMachine");
  ASSERT_NE(machine, nullptr);
  auto screenPoint = [&](engine::GameObject* o) {
    // Aims slightly above the object's origin and drops the depth, leaving the pixel a finger
    // would touch.
    const engine::Vec3 p = lens.WorldToScreenPoint(o->transform().position() + engine::Vec3(0, 0.1f, 0));
    return engine::Vec2(p.x, p.y);
  };
  // Cleared before each tap, so the check after it proves what that tap did rather than an earlier
  // one.
  camera.currentInteractingObj = nullptr;
  camera.HandleTap(screenPoint(machine));
  EXPECT_EQ(camera.currentInteractingObj.get(), machine) << "a seated tap reaches the machine";

  camera.currentInteractingObj = nullptr;
  // Raised by hand without running a frame, so the camera has not moved and the same point still
  // lies on the machine. Only the flag differs from the tap that worked.
  camera.startTransition = true;
  camera.HandleTap(screenPoint(machine));
  camera.startTransition = false;
  EXPECT_FALSE(camera.currentInteractingObj) << "dropped while gliding, not queued";

  engine::GameObject* leave = Find("CounterHUD/Panel/LeaveButton");
  ASSERT_NE(leave, nullptr);
  const engine::Rect r = leave->GetComponent<engine::RectTransform>()->screenRect();
  // The centre of the leave button, so the press certainly falls on the overlay.
  camera.HandleTap({r.x + r.width / 2, r.y + r.height / 2});
  EXPECT_FALSE(camera.currentInteractingObj) << "a press on the overlay does not tap the desk";
}

// The player walks up behind the desk before sitting down, and the body stays standing there
// between the counter camera and the desk: it must neither take the taps nor hide the desk.
TEST_F(CounterDeskTest, TheSeatedPlayersOwnBodyTakesNoTapAndNothingOnTheDeskIsHiddenFromTheCamera) {
  for (int id : {1, 3}) {
    SCOPED_TRACE(id);
    const std::string desk = "BankCounters/Counter_" + std::to_string(id) + "/Desk/";
    const engine::Vec3 seat = Find("BankCounters/Counter_" + std::to_string(id) + "/ClerkSeat")->transform().position();
    // The body is placed before sitting, because it stays where the player stood and has to be
    // beside the seat to get in the way.
    MovePlayerTo({seat.x + 0.6f, 0, seat.z - 0.4f});
    Sit(id);
    BankReceptionCamera& camera = CameraOf(id);
    engine::Camera& lens = *camera.gameObject()->GetComponent<engine::Camera>();
    engine::GameObject* machine = Find(desk + "CountingMachine");
    const engine::Vec3 p = lens.WorldToScreenPoint(machine->transform().position() + engine::Vec3(0, 0.1f, 0));
    camera.currentInteractingObj = nullptr;
    camera.HandleTap({p.x, p.y});
    EXPECT_EQ(camera.currentInteractingObj.get(), machine) << "the tap reaches the machine past the body";

    // Where the valuables, the briefcase and the deposit stack lie, the camera's view is clear.
    const engine::Vec3 eye = camera.transform()->position();
    for (const char* spot : {"LockerItemPoint_0", "LockerItemPoint_1", "LockerItemPoint_2", "LockerItemPoint_3",
                             "BriefCasePoint", "DepositNoteStack", "Scanner"}) {
      const engine::Transform& target = Find(desk + spot)->transform();
      // Raised a little, so the ray aims at what would lie on the spot and not at the surface it
      // rests on.
      const engine::Vec3 at = target.position() + engine::Vec3(0, 0.03f, 0);
      engine::RaycastHit hit;
      // The ray stops 0.08 short of the spot: from 1.0 away it is 0.92 long, so what the item
      // rests on is not taken for an obstacle. Triggers and the target's own parts do not count as
      // blocking either.
      const bool blocked = engine::Physics::Raycast(eye, at - eye, hit, glm::distance(eye, at) - 0.08f,
                                                    PlayerInteraction::instance->interactingLayer) &&
                           !hit.collider->isTrigger && !hit.transform()->IsChildOf(&target);
      // The message reads the hit only when the check fails, which is when the ray did hit
      // something; after a clear ray there is no object to name.
      EXPECT_FALSE(blocked) << spot << " is hidden behind " << hit.gameObject()->name;
    }
    Computer(id).LeaveCounterBtnClicked();
    StepSeconds(1.5);
  }
}

TEST_F(CounterDeskTest, DraggingLooksAroundWithinTheLimits) {
  engine::GameObject* probe = engine().CreateObject("LookProbe");
  auto* look = probe->AddComponent<BankReceptionCameraRotate>();
  // The heading is this base plus the drag offset, so the 30 expected below means 30 degrees to
  // the left of 60.
  look->initialYRotation = 60;
  look->lastTouchPos = {0, 0};
  // The drags are far larger than the range, so the results can only be the limits themselves.
  look->Drag({-10000, 0});
  EXPECT_FLOAT_EQ(look->currentYRotationOffset, -look->leftLimit);
  EXPECT_NEAR(probe->transform().eulerAngles().y, 30, 1e-3);
  look->Drag({10000, 0});
  EXPECT_FLOAT_EQ(look->currentYRotationOffset, look->rightLimit);
  look->Drag({10000, 10000});
  EXPECT_FLOAT_EQ(look->currentXRotation, 0) << "never above level";
  // Dragging down the screen tilts the view down, dragging up brings it back to level and no
  // further.
  look->Drag({10000, -10000});
  EXPECT_FLOAT_EQ(look->currentXRotation, look->maxDownAngle);
}

// ---- the overlay ----

TEST_F(CounterDeskTest, TheKeypadShowsWhatWasTypedAndRemoveTakesTheLastKey) {
  Sit(2);
  BankReceptionUI& overlay = Overlay();
  // Remove with nothing typed must leave the amount empty and not reach past its start.
  overlay.OnCashBtnPressed("Remove");
  EXPECT_EQ(overlay.cashPanelAmount, "");
  // The text goes "1", "12" and back to "1".
  for (const char* key : {"1", "2", "Remove"}) overlay.OnCashBtnPressed(key);
  EXPECT_EQ(overlay.cashPanelTxt.text, "1");
}

TEST_F(CounterDeskTest, NotesNeedATrayWithCashAndAddUpAsPressed) {
  Record().OpenAccCustomerServed = 10;
  Sit(2);
  BankReceptionComputer& computer = Computer(2);
  BankReceptionUI& overlay = Overlay();
  ASSERT_TRUE(computer.MoneyBox) << "the withdrawal counter's tray stands on its desk";
  MoneyBox& tray = *computer.MoneyBox;
  // Marks each slot empty without touching its contents; the tray still stands on the desk, so the
  // refusal asks for a refill and not for a tray.
  for (auto& slot : tray.trayPlacers) slot.isOccupied = false;
  overlay.OnExchangeCurrencyPressed(50);
  EXPECT_EQ(Message(), BankReceptionUI::kRefillTray);
  EXPECT_EQ(overlay.totalCashAmount, 0);

  tray.trayPlacers[0].isOccupied = true;
  // The slot needs a real stack under its point as well as the flag, so that it looks like one
  // filled in play.
  engine::Instantiate("note_stack", &tray.trayPlacers[0].placerPoint->transform());
  overlay.OnExchangeCurrencyPressed(50);
  overlay.OnExchangeCurrencyPressed(20);
  EXPECT_EQ(overlay.totalCashAmount, 70);
  // The total is 50 + 20, while the undo amount holds just the last press.
  EXPECT_EQ(overlay.undoCash, 20);

  computer.MoneyBox = nullptr;
  overlay.OnExchangeCurrencyPressed(5);
  // A missing tray gives its own message, and the 70 already counted out stays.
  EXPECT_EQ(Message(), BankReceptionUI::kPlaceTray);
  EXPECT_EQ(overlay.totalCashAmount, 70);
}

// ---- the identity card ----

TEST_F(CounterDeskTest, TheCardAndTheRecordShowTheSeatedVisitor) {
  BankCustomer& visitor = SeatVisitor(0, "Open Account");
  // Set before the player sits, so the record shown on arrival has to carry the blocked marker.
  visitor.isBlocked = true;
  Sit(0);
  BankReceptionComputer& computer = Computer(0);
  EXPECT_TRUE(Overlay().indentityPanel.shown);
  EXPECT_EQ(Overlay().nameTxt.text, "Ada Stone");
  EXPECT_EQ(computer.screens->NameTxt->text, "Ada Stone");
  EXPECT_EQ(computer.screens->IDnumberTxt->text, "123456789012345");
  EXPECT_TRUE(computer.screens->IDPanel->activeSelf());
  EXPECT_TRUE(computer.screens->blockedStatus->activeSelf());
  EXPECT_TRUE(computer.identity->cardMachine->Ray->activeSelf()) << "the scanner's beam is on";

  // Leaving and returning finds the same visitor at the same step.
  computer.identity->IDPass = true;
  // Leaves through the overlay, as a player would; the visitor stays at the desk, and the passed
  // check must still be there after sitting down again.
  Overlay().OnLeaveCounter();
  StepSeconds(1.2);
  Sit(0);
  EXPECT_TRUE(computer.identity->IDPass);
  EXPECT_EQ(computer.bankCustomer.get(), &visitor);
}

TEST_F(CounterDeskTest, TheFourthVisitorsRecordDisagreesInExactlyOneWay) {
  int dataDiffers = 0, pictureDiffers = 0;
  // One round shows only one kind of mismatch, so it is repeated, and over the twelve rounds both
  // kinds have to turn up at least once.
  for (int round = 0; round < 12; ++round) {
    BankReceptionComputer& computer = Computer(0);
    // Puts the count of served visitors right at the threshold, so each round's visitor is the one
    // whose record disagrees; clearing getId lets the reused desk handle a new identity.
    computer.identity->ServedCustomerCount = computer.identity->FakeCustomerCameAfter;
    computer.identity->getId = false;
    BankCustomer& visitor = SeatVisitor(0, "Open Account");
    visitor.isBlocked = false;
    computer.screens->blockedStatus->SetActive(true);  // left by the visitor before
    // The seat flag is set and the check is called directly, which spares each round the glide.
    computer.enterCounter = true;
    computer.HandleIDVerification();
    EXPECT_TRUE(computer.identity->isFake);
    EXPECT_EQ(Overlay().nameTxt.text, "Ada Stone") << "the card is the visitor's own";
    const bool data = computer.screens->NameTxt->text != "Ada Stone";
    const bool picture = computer.screens->customerPic->material.texture != "pictures/ada.png";
    // Unequal booleans mean exactly one is true: a record that agrees fully and one that differs
    // twice both fail.
    EXPECT_NE(data, picture) << "exactly one of data or picture differs";
    if (data) {
      EXPECT_EQ(computer.screens->NameTxt->text, "Eve Marsh");
    }
    // Each bool adds 0 or 1, so these count the rounds of either kind.
    dataDiffers += data;
    pictureDiffers += picture;
    EXPECT_FALSE(computer.screens->blockedStatus->activeSelf()) << "the marker shows this visitor's state";
    computer.enterCounter = false;
    // The visitor is removed from its root, and the step lets that take effect before the next one
    // is seated.
    engine().Destroy(visitor.Root());
    Step();
  }
  EXPECT_GT(dataDiffers, 0);
  EXPECT_GT(pictureDiffers, 0);
}

TEST_F(CounterDeskTest, ABrokenScannerShowsOnlyNoSignalAndWithdrawsTheCard) {
  SeatVisitor(0, "Open Account");
  Sit(0);
  BankReceptionComputer& computer = Computer(0);
  ASSERT_TRUE(Overlay().indentityPanel.shown);
  // Breaks the scanner directly, with no wear involved, while the card is on show; the frames
  // after it let the screens and the overlay follow.
  computer.identity->cardMachine->changeMachineStatus();
  Step(2);
  EXPECT_FALSE(Overlay().indentityPanel.shown);
  EXPECT_TRUE(computer.screens->NoSignalPanel->activeSelf());
  for (auto* screen : {&computer.screens->IDPanel, &computer.screens->defaultPanel, &computer.screens->accOpenPanel, &computer.screens->depositPanel})
    EXPECT_FALSE((*screen)->activeSelf());
}

// ---- the ID scanner ----

TEST_F(CounterDeskTest, AScannerBreaksOnItsCapacityOnceAndABillingOneNeverWears) {
  // Counter 1's scanner is an ordinary one that wears; counter 4's below does not.
  CardMachine& scanner = *Computer(1).identity->cardMachine;
  scanner.TotalServingCapacity = 10;
  // Events are compared with a starting count, so any sent earlier do not disturb the result.
  const int damagedBefore = Events("ScannerDamaged");
  // Nine of ten leaves the scanner whole; the tenth breaks it, so the capacity is the number it
  // can serve including the last.
  for (int i = 0; i < 9; ++i) scanner.customerServed();
  Step();
  EXPECT_FALSE(scanner.machineDamaged);
  scanner.customerServed();
  Step();
  EXPECT_TRUE(scanner.machineDamaged);
  EXPECT_EQ(Events("ScannerDamaged") - damagedBefore, 1) << "in the same frame";
  // The scanner stays broken through these frames and must not report it again on each of them.
  Step(5);
  EXPECT_EQ(Events("ScannerDamaged") - damagedBefore, 1) << "once";
  EXPECT_TRUE(scanner.smokeEffect->activeSelf());
  auto& broken = TechnicianManager::instance->brokenScanners;
  EXPECT_NE(std::find(broken.begin(), broken.end(), &scanner), broken.end());
  const auto& saved = BankLockerManager::instance->lockerSaveableData->savedCardMachines;
  // Found by its id, since the list can hold entries for other scanners too.
  auto entry = std::find_if(saved.begin(), saved.end(), [&](const CardMachineData& d) { return d.machineID == scanner.machineID; });
  ASSERT_NE(entry, saved.end()) << "saved at once";
  EXPECT_TRUE(entry->machineDamaged);

  CardMachine& billing = *Computer(4).identity->cardMachine;
  billing.TotalServingCapacity = 1;
  // Five served against a capacity of 1 would break an ordinary scanner several times over.
  for (int i = 0; i < 5; ++i) billing.customerServed();
  Step();
  EXPECT_FALSE(billing.machineDamaged);

  CardMachine& tiny = *Computer(2).identity->cardMachine;
  // With nothing served, 0 would already reach a capacity of 0; counted as 1, the scanner starts
  // whole and breaks at the first visitor.
  tiny.TotalServingCapacity = 0;
  Step();
  EXPECT_FALSE(tiny.machineDamaged) << "a capacity below 1 counts as 1, not as broken from the start";
  tiny.customerServed();
  Step();
  EXPECT_TRUE(tiny.machineDamaged);
}

TEST_F(CounterDeskTest, FiveHammerTapsRepairAndATechniciansRepairReportsTheNextBreakageAgain) {
  CardMachine& scanner = *Computer(1).identity->cardMachine;
  scanner.changeMachineStatus();
  // The breakage is noticed during a frame, so one must pass before the taps.
  Step();
  GameController& game = *GameController::instance;
  // Without the hammer a tap only shows the prompt. It adds nothing to the count, which is why
  // four hammer taps later give exactly 4.
  scanner.OnInteract();
  EXPECT_EQ(Message(), CardMachine::kSelectHammer);
  game.currentPickedTool = Find("Hammer");
  ASSERT_TRUE(game.currentPickedTool);
  for (int i = 0; i < 4; ++i) scanner.OnInteract();
  EXPECT_TRUE(scanner.machineDamaged);
  EXPECT_EQ(scanner.hammerCount, 4);
  // The fifth tap repairs and also resets the count, so the next repair again takes five.
  scanner.OnInteract();
  EXPECT_FALSE(scanner.machineDamaged);
  EXPECT_EQ(scanner.hammerCount, 0);
  EXPECT_EQ(Events("ScannerRepaired"), 1);
  scanner.OnInteract();
  EXPECT_EQ(scanner.hammerCount, 0) << "taps on a whole scanner are not counted";
  game.currentPickedTool = nullptr;

  scanner.changeMachineStatus();
  Step();
  // A half-finished hammer repair and some wear are left over, so the technician's repair has to
  // clear both.
  scanner.hammerCount = 3;
  scanner.totalCustomerServed = 7;
  scanner.RepairByTechnician();
  EXPECT_EQ(scanner.hammerCount, 0);
  EXPECT_EQ(scanner.totalCustomerServed, 0);
  // This flag is what limits the event to one per breakage; left raised, the next breakage would
  // go unreported.
  EXPECT_FALSE(scanner.damageEventSent);
  const int before = Events("ScannerDamaged");
  scanner.changeMachineStatus();
  Step();
  EXPECT_EQ(Events("ScannerDamaged") - before, 1) << "the next breakage reports again";
}

TEST_F(CounterDeskTest, ARestartKeepsTheScannerBrokenWithNoTapsAndKeepsUnknownEntries) {
  CardMachine& scanner = *Computer(1).identity->cardMachine;
  // An entry whose id matches no scanner in the scene; loading and saving must carry it along
  // instead of dropping it.
  BankLockerManager::instance->lockerSaveableData->savedCardMachines.push_back({"CardMachine_gone", true});
  scanner.changeMachineStatus();
  Step();
  // Taps are not saved, so the repair begins again from 0 after the restart although the damage
  // stays.
  scanner.hammerCount = 3;
  const std::string id = scanner.machineID;
  // Starting the game again plays the restart. The scanner is looked up afresh below, and the
  // earlier reference is not used again.
  StartGame();
  CardMachine& again = *Computer(1).identity->cardMachine;
  EXPECT_TRUE(again.machineDamaged);
  EXPECT_EQ(again.hammerCount, 0);
  const auto& saved = BankLockerManager::instance->lockerSaveableData->savedCardMachines;
  EXPECT_NE(std::find_if(saved.begin(), saved.end(), [](const CardMachineData& d) { return d.machineID == "CardMachine_gone"; }),
            saved.end());
  EXPECT_FALSE(Computer(2).identity->cardMachine->machineDamaged) << "the other scanners start whole";
}

}  // namespace
