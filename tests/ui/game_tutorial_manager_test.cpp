// The guided tutorial in the real game scene: what a new player sees, steps reported in and out of
// turn, action buttons, restoring saved progress, the previous-progress check and a finished game.
#include <gtest/gtest.h>

#include <algorithm>

#include "bank/bank_locker_manager.h"
#include "premises/box_manager.h"
#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "premises/controlsmanager.h"
#include "premises/env_interact.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/graphics/outline.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// Drives the tutorial in the running game, by its own calls or by real presses, and reads back the
// step on display, the objects shown and the events sent. The helpers look the manager up on each
// call, because Replay leaves the game scene and enters it again.
class TutorialTest : public GameSceneTest {
 protected:
  static GameTutorialManager& Tutorial() { return *GameTutorialManager::instance; }
  static std::string CurrentStepId() {
    const TutorialSubTask* step = Tutorial().CurrentSubTask();
    return step ? step->subTaskId : "(none)";
  }
  static std::string CurrentAreaId() {
    const AreaTutorials* area = Tutorial().CurrentArea();
    return area ? area->areadId : "(none)";
  }
  static bool Sent(const std::string& event) {
    const auto& sent = GameManager::instance->sentEvents;
    // Looks for the exact name. A finished task's event joins the area id and the task id: area
    // "Bank" with task "Control_T0" gives "Bank_Control_T0_Cmplt".
    return std::find(sent.begin(), sent.end(), event) != sent.end();
  }
  engine::GameObject* Tutorial(const std::string& child) {
    // The child is a path below the tutorial's own object and has to exist, since the result of
    // Find is used without a check.
    return Tutorial().gameObject()->transform().Find(child)->gameObject();
  }
  void PressTapCatcher() {
    engine::GameObject* tap = Tutorial("TapCatcher");
    // A failed ASSERT leaves only this helper; the calling test goes on to its next line. The same
    // holds for Replay.
    ASSERT_TRUE(FingerPress(*tap));
  }
  // Goes home (which saves every record) and comes back, with `before` run in the menu.
  void Replay(const std::function<void()>& before) {
    UIController::instance->OnPressHome();
    // Waits for both the first scene and its menu object, for at most 600 frames.
    ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0 && MainMenu::instance; }, 10 * 60));
    BootMenu();
    // Runs after the records were written on the way home and before the game reads them, so a
    // record saved here is the one the next run loads.
    before();
    EnterGame();
    StepUntilStarted();
  }
};

TEST_F(TutorialTest, NewPlayerStartsWithTheSwipeAndWalksOnWithTheStick) {
  StartGame();
  ASSERT_EQ(CurrentAreaId(), "Bank");
  EXPECT_EQ(CurrentStepId(), "Controls_T0_Swipe");
  // The first step must not block the view, so neither the dimmed screen nor the tutorial's own
  // box may be up.
  EXPECT_FALSE(Tutorial("Overlay")->activeInHierarchy()) << "the screen stays free to look";
  EXPECT_FALSE(Tutorial("Instruction")->activeInHierarchy()) << "the quest card carries the text";
  EXPECT_EQ(UIController::instance->questInstructionTxt.text, "Welcome! Swipe on the screen to look around");
  EXPECT_TRUE(UIController::instance->questInstructionCntnr.shown);
}

// A desktop mouse reports a new position about every third frame; the frames between reports are
// still one moving drag, while a button held still is not a swipe.
TEST_F(TutorialTest, AMouseDragAtMouseSpeedFinishesTheSwipeAndAStillHoldDoesNot) {
  StartGame();
  ASSERT_EQ(CurrentStepId(), "Controls_T0_Swipe");
  engine::InputSystem& input = engine::InputSystem::Of(engine());
  auto* pad = Controlsmanager::instance->touchpad->gameObject()->GetComponent<engine::RectTransform>();
  // The drag starts in the middle of the touch pad, which leaves room to move both ways.
  const engine::Vec2 from = pad->screenRect().center();
  struct Case {
    const char* what;
    int everyFrames;  // a new mouse position every this many frames; 0 holds still
    int frames;
    bool finishes;
  } const cases[] = {
      {"held still for two seconds", 0, 120, false},
      {"moved for half a second", 3, 30, false},
      {"moved at 20 updates a second for 1.2 s", 3, 72, true},
  };
  // The cases share one game and nothing is reset between them, so the one that finishes the swipe
  // has to come last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto* area = EnvInteract::instance;
    ASSERT_NE(area, nullptr);
    input.InjectMouseButton(true, from);
    Step();
    engine::Vec2 at = from;
    for (int frame = 1; frame <= c.frames; ++frame) {
      // Zero is tested first, which keeps the remainder from dividing by it. With 3, the 72 frames
      // carry 24 reports of a new position.
      if (c.everyFrames && frame % c.everyFrames == 0) {
        // The direction turns every 30 frames to keep the mouse on the pad: nine reports take it
        // to +54, the next ten back to -6, and the last five to +24.
        at.x += (frame / 30 % 2 ? -6.0f : 6.0f);
        input.InjectMouseMove(at);
      }
      Step();
    }
    input.InjectMouseButton(false, at);
    // The release gets two frames to be handled before the step is read and before the next case
    // presses again.
    Step(2);
    // Having moved on to any other step counts as finished.
    EXPECT_EQ(CurrentStepId() != "Controls_T0_Swipe", c.finishes) << CurrentStepId();
  }
}

TEST_F(TutorialTest, AnInformationStepDimsTheScreenAndATapMovesOn) {
  StartGame();
  // Leaves area 7, the growth information, as the first one open; the check that follows puts its
  // step on display.
  Tutorial().SetTutorialAreasToComplete(7);
  Tutorial().CheckToDisplayTutorial();
  ASSERT_EQ(CurrentStepId(), "Growth_Info");
  engine::GameObject* overlay = Tutorial("Overlay");
  EXPECT_TRUE(overlay->activeInHierarchy());
  EXPECT_FLOAT_EQ(overlay->GetComponent<engine::Image>()->color->a, 0.6f);
  EXPECT_TRUE(Tutorial("Instruction")->activeInHierarchy());
  EXPECT_EQ(Tutorial().overlayInstructionTxt->text, "Open ten accounts to unlock the deposit counter.");
  EXPECT_EQ(Tutorial().overlayInstructionTapPress->text, "Tap To Continue");
  // The tap ends the area's only visible step, so the display has to move to the next area and
  // take down what this step put up.
  PressTapCatcher();
  EXPECT_EQ(CurrentAreaId(), "Open_New_Accounts");
  EXPECT_EQ(CurrentStepId(), "Ten_new_AccountOpen");
  EXPECT_FALSE(overlay->activeInHierarchy());
  EXPECT_FALSE(Tutorial("TapCatcher")->activeInHierarchy());
  EXPECT_TRUE(Sent("Bank_Growth_Info_Task_Cmplt"));
}

TEST_F(TutorialTest, OutOfTurnStepsAreOnlyMarkedAndATaskFinishedOutOfTurnSendsNoEvent) {
  StartGame();
  ASSERT_EQ(CurrentStepId(), "Controls_T0_Swipe");

  // The move is reported before the swipe: marked, the display stays on the swipe.
  Tutorial().OnSubTaskComplete("Control_T0", "Controls_T0_Move");
  // Marking a later step must not pull the display forward, because the swipe before it is still
  // open.
  EXPECT_EQ(CurrentStepId(), "Controls_T0_Swipe");

  // A whole later task finished out of turn: complete, its callback runs once, no event.
  const std::string bank = "Bank";
  // Counts the runs rather than setting a flag, so that a second run from the repeated report
  // below would show.
  int callbacks = 0;
  Tutorial().OnSubTaskComplete("Bank_Purchase", "BS_Purchase", &bank, [&] { ++callbacks; });
  Tutorial().OnSubTaskComplete("Bank_Purchase", "BS_Purchase", &bank, [&] { ++callbacks; });
  EXPECT_EQ(callbacks, 1) << "a repeated report runs no callback";
  // With a null step the question is about the whole task; with a step id it is about that step
  // alone.
  EXPECT_TRUE(Tutorial().IsAreaTutorialComplete("Bank", "Bank_Purchase", nullptr));
  EXPECT_FALSE(Sent("Bank_Bank_Purchase_Cmplt"));
  EXPECT_EQ(CurrentStepId(), "Controls_T0_Swipe");

  // The swipe in turn finishes the controls task with its event and passes over both marked steps.
  Tutorial().OnSubTaskComplete("Control_T0", "Controls_T0_Swipe");
  // The swipe was the last open step of its task, as the move had been marked earlier, so this
  // report is the one that completes the task and sends its event.
  EXPECT_TRUE(Sent("Bank_Control_T0_Cmplt"));
  EXPECT_EQ(CurrentStepId(), "Welcome_Bank");
}

TEST_F(TutorialTest, UnknownIdsAndReportsForOtherAreasChangeNothing) {
  StartGame();
  const std::string other = "Serve_BankCustomer", unknown = "No_Such_Area";
  struct Case {
    const std::string* area;
    const char* task;
    const char* step;
  } cases[] = {{&unknown, "Bank_Customer", "Customer_Reach"},
               {nullptr, "No_Task", "Controls_T0_Swipe"},
               {nullptr, "Control_T0", "No_Step"}};
  // Each case spoils a single id: first the area, then the task, then the step. The other ids are
  // real, so the bad one alone must stop the report and its callback.
  for (const Case& c : cases) {
    bool ran = false;
    Tutorial().OnSubTaskComplete(c.task, c.step, c.area, [&] { ran = true; });
    EXPECT_FALSE(ran) << c.task << "/" << c.step;
    EXPECT_EQ(CurrentStepId(), "Controls_T0_Swipe");
  }
  // Unknown ids count as not complete while the tutorial is running. Once the whole tutorial is
  // finished the same question is answered with true, as a later test expects.
  EXPECT_FALSE(Tutorial().IsAreaTutorialComplete(unknown));
  EXPECT_FALSE(Tutorial().IsAreaTutorialComplete(other, "No_Task", nullptr));
  // Another area's step is marked without touching the display.
  Tutorial().OnSubTaskComplete("Bank_Customer", "Customer_Reach", &other);
  const std::string reach = "Customer_Reach";
  EXPECT_TRUE(Tutorial().IsAreaTutorialComplete(other, "Bank_Customer", &reach));
  // One marked step does not finish its area.
  EXPECT_FALSE(Tutorial().IsAreaTutorialComplete(other));
  EXPECT_EQ(CurrentStepId(), "Controls_T0_Swipe");
}

TEST_F(TutorialTest, ActionButtonsCompleteOnlyTheStepOnDisplayThatWaitsForThem) {
  StartGame();
  // Completes the bank's tasks up to and including the named one, which brings up the first step
  // of the trash task.
  Tutorial().MarkPreviousTasksComplete("Bank", "Bank_Panel");
  ASSERT_EQ(CurrentStepId(), "B1_Trash_S0");
  // Neither another button's id nor an empty one may complete the step that waits for the tools
  // button.
  Tutorial().OnActionBtnPressed("Brush_Tool");
  Tutorial().OnActionBtnPressed("");
  EXPECT_EQ(CurrentStepId(), "B1_Trash_S0");

  // The tutorial's own tools button is shown, cut out of the dimmed screen, with the hand on it.
  engine::GameObject* tools = Tutorial("TutorialButtons/TutorialToolsButton");
  engine::GameObject* hand = Tutorial().animHandObj->gameObject();
  ASSERT_TRUE(tools->activeInHierarchy());
  EXPECT_TRUE(Tutorial("Overlay")->activeInHierarchy());
  EXPECT_TRUE(hand->activeInHierarchy());
  // While it points, the hand is a child of the button; further down it must be back under its own
  // home object.
  EXPECT_EQ(hand->transform().parent(), &tools->transform());
  EXPECT_EQ(Tutorial().animHandObj->currentState(), "Tap");
  // Gives the cut-out a few frames to settle over the button before its rectangle is read.
  Step(3);
  const engine::Rect hole = engine::RectTransform::Of(*Tutorial("CutOutHome/CutOut"))->screenRect();
  const engine::Rect button = engine::RectTransform::Of(*tools)->screenRect();
  // The hole and the button have different parents, so they are compared in screen coordinates, to
  // within half a unit.
  EXPECT_NEAR(hole.x, button.x, 0.5f);
  EXPECT_NEAR(hole.y, button.y, 0.5f);

  // Pressing it opens the tools panel and moves on to the dust bin, which is chosen on that panel.
  ASSERT_TRUE(FingerPress(*tools));
  // The press itself is what reports the action here; the test makes no call of its own to
  // complete the step.
  EXPECT_EQ(CurrentStepId(), "B1_Trash_S1");
  EXPECT_FALSE(tools->activeInHierarchy()) << "the step's own object goes with it";
  // The panel belongs to the HUD and not to the tutorial, so it is looked up by its full path in
  // the scene.
  engine::GameObject* dustBin = TutorialSceneRef::FindPath("HUDCanvas/GamePanels/ToolPanel/Tool_DustBin");
  ASSERT_TRUE(dustBin && dustBin->activeInHierarchy());
  EXPECT_EQ(hand->transform().parent(), &Tutorial("HandHome")->transform()) << "handed back home after placing";
  // Choosing the dust bin reports its step with the callback that lights the trash.
  const std::string bank = "Bank";
  // The callback sets this flag; the report is in turn, so the callback must run and the display
  // must also move on.
  bool lit = false;
  Tutorial().OnSubTaskComplete("B1_TrashPick", "B1_Trash_S1", &bank, [&] { lit = true; });
  EXPECT_TRUE(lit);
  EXPECT_EQ(CurrentStepId(), "B1_Trash_S2");
}

// On the tool steps the hand covers no tool but the one asked for, and the instruction box covers
// no tool at all (the next step may ask for any of them).
TEST_F(TutorialTest, OnTheToolStepsTheHandAndTheBoxLeaveTheOtherToolsInSight) {
  struct Case {
    const char* before;  // the task finished before the step
    bool pressTools;     // the step is reached by pressing the tutorial's tools button
    const char* step;
    const char* asked;
  } const cases[] = {{"Bank_Panel", true, "B1_Trash_S1", "Tool_DustBin"},
                     {"B1_TrashPick", false, "B1_Dust_S1", "Tool_Brush"}};
  // The asked tool is picked out of this list by name, so each case checks one tool for contact
  // and the other four for being clear.
  const char* tools[] = {"Tool_DustBin", "Tool_Brush", "Tool_Hammer", "Tool_PaintBrush", "Tool_PutAway"};
  // Overlap is measured as an area, so two edges that merely meet count as none.
  auto area = [](const engine::Rect& r) { return r.width * r.height; };
  StartGame();
  // Both cases play in one game, the second further along than the first, so they must stay in the
  // tutorial's order.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Tutorial().MarkPreviousTasksComplete("Bank", c.before);
    if (c.pressTools) {
      ASSERT_TRUE(FingerPress(*Tutorial("TutorialButtons/TutorialToolsButton")));
    }
    ASSERT_EQ(CurrentStepId(), c.step);
    // The rectangles are read only after the hand and the box have had frames in which to be
    // placed.
    Step(3);
    const engine::Rect hand = engine::RectTransform::Of(*Tutorial().animHandObj->gameObject())->screenRect();
    const engine::Rect box = engine::RectTransform::Of(*Tutorial("Instruction"))->screenRect();
    // A hidden box would make the overlap checks below say nothing about what the player sees.
    ASSERT_TRUE(Tutorial("Instruction")->activeInHierarchy());
    for (const char* tool : tools) {
      SCOPED_TRACE(tool);
      engine::GameObject* button = TutorialSceneRef::FindPath(std::string("HUDCanvas/GamePanels/ToolPanel/") + tool);
      ASSERT_TRUE(button && button->activeInHierarchy());
      const engine::Rect rect = engine::RectTransform::Of(*button)->screenRect();
      EXPECT_EQ(area(box.Intersect(rect)), 0);
      // Wrapping one side in a string compares the letters; two plain pointers would compare
      // addresses. For the asked tool the rectangle is grown by 4 on each side, so x 100 with
      // width 50 becomes 96 with width 58 and a hand just touching the edge still counts.
      if (tool == std::string(c.asked)) {
        // The fingertip rests on the asked tool's edge.
        EXPECT_GT(area(hand.Intersect(engine::Rect{rect.x - 4, rect.y - 4, rect.width + 8, rect.height + 8})), 0);
      } else {
        EXPECT_EQ(area(hand.Intersect(rect)), 0);
      }
    }
  }
}

TEST_F(TutorialTest, ChoosingTheDustBinLightsTheTrashNotTheDust) {
  StartGame();
  Tutorial().MarkPreviousTasksComplete("Bank", "Bank_Panel");
  ASSERT_EQ(CurrentStepId(), "B1_Trash_S0");
  // Goes through the real buttons, so the callback that lights the pieces is the one the tool
  // panel passes along and not one made up by the test.
  ASSERT_TRUE(FingerPress(*Tutorial("TutorialButtons/TutorialToolsButton")));
  Step(2);
  engine::GameObject* dustBin = TutorialSceneRef::FindPath("HUDCanvas/GamePanels/ToolPanel/Tool_DustBin");
  ASSERT_TRUE(dustBin && FingerPress(*dustBin));
  Step(2);
  ASSERT_EQ(CurrentStepId(), "B1_Trash_S2");
  // A piece counts as lit only if it is found, has an outline and that outline is enabled; a
  // missing one reads as dark.
  auto lit = [](const char* path) {
    engine::GameObject* piece = TutorialSceneRef::FindPath(path);
    auto* outline = piece ? piece->GetComponent<engine::Outline>() : nullptr;
    return outline && outline->enabled();
  };
  EXPECT_TRUE(lit("BankPremises/BankTrash/Trash_00")) << "the pieces the dust bin clears are shown";
  EXPECT_TRUE(lit("BankPremises/BankTrash/Trash_02"));
  EXPECT_FALSE(lit("BankPremises/BankDust/Dust_00")) << "the mop's dust is not this step's target";

  // The crosshair passing over a piece and on leaves it lit: the rest of the step's pieces stay
  // in sight.
  MovePlayerTo({-8.0f, 0, -6.0f});
  // Three frames on the piece and three on the dust let the crosshair both arrive and leave, which
  // is when the highlight could be taken away.
  Run("look-at Trash_00\nframes 3\nlook-at Dust_00\nframes 3\n");
  EXPECT_TRUE(lit("BankPremises/BankTrash/Trash_00")) << "the piece the crosshair left went dark";
}

TEST_F(TutorialTest, SavedProgressIsRestoredByAreaIdAndUnfinishedTasksStartAgain) {
  // Stops in the menu so that the record can be written before the game scene loads it.
  BootMenu();
  TutorialSavable saved;
  // Fewer entries than areas, listed out of order; an unknown task id; an entry with an id no area
  // has at the position of "Order_Items".
  saved.areas = {{"Bank_Item", true, true, {}},
                 {"Retired_Area", false, true, {"Open_Computer", "No_Such_Task"}},
                 {"Bank", true, true, {"Control_T0"}}};
  ASSERT_TRUE(SerializationManager::Save(saved, TutorialSavable::kKey));
  EnterGame();
  StepUntilStarted();

  const std::vector<AreaTutorials>& areas = Tutorial().tutorialAreas;
  const size_t areaCount = areas.size();
  // Makes the indexes below valid and makes sure that there are more areas than the three saved
  // entries.
  ASSERT_GT(areaCount, 8u);
  EXPECT_TRUE(areas[0].areaTutorialComplete) << "Bank, by its id";
  // No area has the saved id "Retired_Area", so that entry is used for the area at its own
  // position, index 1.
  EXPECT_FALSE(areas[1].areaTutorialComplete) << "Order_Items, from the unmatched entry at its position";
  // "Open_Computer" is found and marked; the unknown task id beside it is passed over, so the
  // second task stays open.
  EXPECT_TRUE(areas[1].tutorialTasks[0].taskComplete);
  EXPECT_FALSE(areas[1].tutorialTasks[1].taskComplete);
  EXPECT_TRUE(areas[2].areaTutorialComplete) << "Bank_Item, by its id, not by position";
  // The areas from index 3 on have no saved entry and keep their starting state: not complete and
  // allowed to show.
  for (size_t i = 3; i < areas.size(); ++i) {
    EXPECT_FALSE(areas[i].areaTutorialComplete) << areas[i].areadId;
    EXPECT_TRUE(areas[i].canShowAreaTutorial) << areas[i].areadId;
  }
  // Bank and Bank_Item are complete, so the first open area is the one between them, at its first
  // open task.
  EXPECT_EQ(CurrentAreaId(), "Order_Items");
  EXPECT_EQ(CurrentStepId(), "Select_Bank_Items");

  // A step of an unfinished task is not saved: after a restart the task opens at its first step.
  Tutorial().OnActionBtnPressed("Bank_0");
  // Two button presses take the task to its third step, far enough that falling back to the first
  // one is visible.
  ASSERT_EQ(CurrentStepId(), "Select_Chairs");
  Tutorial().OnActionBtnPressed("Bank_3");
  ASSERT_EQ(CurrentStepId(), "Buy_Chairs");
  // Nothing is changed in the menu, so what comes back is what going home saved.
  Replay([] {});
  EXPECT_EQ(CurrentStepId(), "Select_Bank_Items");
  const auto record = SerializationManager::LoadFile<TutorialSavable>(TutorialSavable::kKey);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->tutorialBuildIndex, 2);
  // Three entries were loaded, but the record written back has one for each area.
  ASSERT_EQ(record->areas.size(), areaCount);
  EXPECT_EQ(record->areas[1].areaId, "Order_Items");
  // The half-done task is left out: only a finished task has its id in the record.
  EXPECT_EQ(record->areas[1].taskIds, std::vector<std::string>{"Open_Computer"});
  EXPECT_EQ(GameController::instance->gameData->tutorialBuild, 3);
}

TEST_F(TutorialTest, PreviousProgressCompletesTheAreasTheBanksStateHasPassed) {
  BootMenu();
  GameData game;
  game.bankOpenStatus = true;
  BankManager::BankSavableData bank;
  // Ten accounts is the number that the growth step asks for, so that part of the tutorial counts
  // as passed.
  bank.OpenAccCustomerServed = 10;
  bank.activeCountersIndex = {0, 1, 2};
  BankLockerManager::LockerSavableData vault;
  MoneyBoxData tray;
  tray.moneyBoxIndex = 1;
  // The saved tray has an occupied place, which stands for work already done in the withdrawal
  // task and is checked step by step at the end.
  tray.placedItems.emplace_back().isOccupied = true;
  vault.savedMoneyBoxes = {tray};
  ASSERT_TRUE(SerializationManager::Save(game, GameData::kKey));
  ASSERT_TRUE(SerializationManager::Save(bank, BankManager::BankSavableData::kKey));
  ASSERT_TRUE(SerializationManager::Save(vault, BankLockerManager::LockerSavableData::kKey));
  // An empty record is still a record. Without one, a player with progress would be taken as
  // having finished the tutorial, as the next test shows.
  ASSERT_TRUE(SerializationManager::Save(TutorialSavable{}, TutorialSavable::kKey));
  // Created before the game is entered, because the messages checked below are written while it
  // starts.
  engine::LogCapture log;
  EnterGame();
  StepUntilStarted();

  EXPECT_TRUE(log.Contains("CheckPreviousProgress : 7"));
  EXPECT_TRUE(log.Contains("WithDraw Counter already Open 11"));
  const std::vector<AreaTutorials>& areas = Tutorial().tutorialAreas;
  // Checks both sides of the border in one go: areas 0 to 11 must be complete and the ones from 12
  // on must not be.
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_EQ(areas[i].areaTutorialComplete, i < 12) << areas[i].areadId;
  EXPECT_EQ(CurrentAreaId(), "Serve_WithDrawCustomer");
  EXPECT_EQ(CurrentStepId(), "WithDrawCustomer_Reach");
  const std::string area = "Serve_WithDrawCustomer", task = "WithDraw_Customer";
  // These are strings and not character pointers because the question takes the address of a
  // string for its step.
  for (const std::string step : {"Pick_WithDraw_CashTray", "PickMoney_FromSafe", "Place_MoneyBox_OnTable_Ui",
                                 "Place_MoneyBox_OnTable"})
    EXPECT_TRUE(Tutorial().IsAreaTutorialComplete(area, task, &step)) << step;
  const std::string notes = "Select_Notes";
  // The tray's steps are done but the notes are still to be chosen, so the task as a whole stays
  // open.
  EXPECT_FALSE(Tutorial().IsAreaTutorialComplete(area, task, &notes));
}

TEST_F(TutorialTest, ExistingPlayerWithoutARecordHasAFinishedTutorialThatReadiesTheCountersAndAsksOneReview) {
  BootMenu();
  // Experience and served customers without any tutorial record are what make this an existing
  // player.
  PlayerDataManager::instance->playerData->playerXP = 40;
  BankManager::BankSavableData bank;
  bank.OpenAccCustomerServed = 15;
  ASSERT_TRUE(SerializationManager::Save(bank, BankManager::BankSavableData::kKey));
  engine::LogCapture log;
  EnterGame();
  StepUntilStarted();

  EXPECT_TRUE(Tutorial().isTutorialComplete);
  // When the whole tutorial is finished the answer is true for whatever id is asked, even one that
  // no area has.
  for (const char* id : {"Bank", "Serve_LockerCustomer", "No_Such_Area"}) EXPECT_TRUE(Tutorial().IsAreaTutorialComplete(id)) << id;
  EXPECT_TRUE(Tutorial().IsAreaTutorialComplete("No_Such_Area", "No_Task", nullptr));
  EXPECT_EQ(CurrentAreaId(), "(none)");
  EXPECT_FALSE(Tutorial("Overlay")->activeInHierarchy());
  const BankManager::BankSavableData& ready = *BankManager::instance->bankSaveableData;
  EXPECT_TRUE(ready.CounterReadyForCashierOfficer && ready.CounterReadyForTeller && ready.CounterReadyForOpOfficer);
  EXPECT_EQ(ready.OpenAccCustomerServed, 15) << "a higher count is kept";

  // Back again: the record written on the way home holds every area complete, so the tutorial is
  // found finished from it; a count below 11 is raised; the review is asked for once in the run.
  Replay([] {
    // Saved in the menu on purpose: any earlier and going home would write over it, any later and
    // the game would already have loaded its count.
    BankManager::BankSavableData fewer;
    fewer.OpenAccCustomerServed = 3;
    ASSERT_TRUE(SerializationManager::Save(fewer, BankManager::BankSavableData::kKey));
  });
  const auto record = SerializationManager::LoadFile<TutorialSavable>(TutorialSavable::kKey);
  ASSERT_TRUE(record.has_value());
  for (const TutorialSavableArea& area : record->areas) EXPECT_TRUE(area.isTutorialCompleted) << area.areaId;
  EXPECT_TRUE(Tutorial().isTutorialComplete);
  // The count is raised to 11 only from below: 3 becomes 11, while the 15 of the first run was
  // kept.
  EXPECT_EQ(BankManager::instance->bankSaveableData->OpenAccCustomerServed, 11);
  // The request may come some time after the start, so the game runs on before the log is read.
  StepSeconds(3.5);
  // The log has been listening since before the first start, so this total covers the first run
  // and the one after it.
  EXPECT_EQ(log.Count("In-app review requested"), 1);
  Replay([] {});
  StepSeconds(3.5);
  // The same log again: after another full start the total must still be one.
  EXPECT_EQ(log.Count("In-app review requested"), 1) << "once per run";
}

TEST_F(TutorialTest, MalformedTargetIdsSkipTheirStepAndMissingTargetsAreShownWithout) {
  StartGame();
  // A target id reads as a kind, a category and two numbers, so "Box_Bank_3_0" is the box of Bank
  // item 3, 0. The first two cases break the numbers, with a letter and with a negative value; the
  // third is well formed but has no box in the scene.
  struct Case {
    const char* itemId;
    const char* shown;  // the step on display afterwards
    const char* logged;
  } cases[] = {{"Box_Bank_3_x", "Controls_T0_Move", "malformed target id 'Box_Bank_3_x'"},
               {"Item_Bank_-1_0", "Controls_T0_Move", "malformed target id"},
               {"Box_Bank_3_0", "Controls_T0_Swipe", "Bank-3-0-"}};
  for (const Case& c : cases) {
    TutorialSubTask& swipe = Tutorial().tutorialAreas[0].tutorialTasks[0].subTasks[0];
    // A malformed id completes the step in passing, so it is opened again for each case before the
    // new id goes in.
    swipe.subTaskComplete = false;
    swipe.dynamicItemId = c.itemId;
    // A new log for each case, so a message from the one before cannot satisfy this check.
    engine::LogCapture log;
    Tutorial().CheckToDisplayTutorial();
    EXPECT_EQ(CurrentStepId(), c.shown) << c.itemId;
    EXPECT_TRUE(log.Contains(c.logged)) << c.itemId;
  }
}

TEST(TutorialHandAngle, FollowsTheTargetsPivotSoTheHandPointsFromInsideTheScreen) {
  // Each row gives a pivot with the angle for pointing and the angle for tapping. The corner 0, 0
  // gives 180 and 225, while 0.25, 0.25 and 1, 1 give the same pair as the centre.
  struct Case {
    engine::Vec2 pivot;
    float point, tap;
  } cases[] = {{{0.5f, 0.5f}, 90, 45}, {{0, 0}, 180, 225},   {{0, 0.5f}, 180, 0},  {{0.1f, 0.9f}, 180, 90},
               {{0.5f, 0.1f}, 270, 225}, {{0.9f, 0.1f}, 270, 315}, {{1, 1}, 90, 45}, {{0.25f, 0.25f}, 90, 45}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameTutorialManager::HandAngleForPivot(c.pivot, false), c.point) << c.pivot.x << "," << c.pivot.y;
    EXPECT_EQ(GameTutorialManager::HandAngleForPivot(c.pivot, true), c.tap) << c.pivot.x << "," << c.pivot.y;
  }
}

TEST_F(TutorialTest, ASecondDelayedCutOutCancelsTheFirstAndTheCutOutReturnsHomeOverItsTarget) {
  StartGame();
  // Builds a step by hand with just the overlay, the delay and a target, so no saved step's other
  // settings can interfere.
  auto delayed = [](const char* path) {
    TutorialSubTask step;
    step.displayUIOverlayScreen = step.delayCutOut = true;
    step.btnToBeCutOut.object = TutorialSceneRef::FindPath(path);
    return step;
  };
  TutorialSubTask first = delayed("HUDCanvas/Home"), second = delayed("HUDCanvas/CashContainer");
  engine::GameObject* cut = Tutorial("CutOutHome/CutOut");
  // Shown directly, past the usual choice of the current step, so that the test decides exactly
  // when each one begins.
  Tutorial().DisplaySubTask(first);
  EXPECT_FLOAT_EQ(Tutorial("Overlay")->GetComponent<engine::Image>()->color->a, 0) << "not faded: clear overlay";
  StepSeconds(0.5);
  Tutorial().DisplaySubTask(second);
  // The delay is one second. The second step began at 0.5 s, so at 1.2 s the first cut-out would
  // have appeared had it been left running, while the second is not due until 1.5 s.
  StepSeconds(0.7);
  EXPECT_FALSE(cut->activeInHierarchy()) << "the first placement was cancelled";
  StepSeconds(0.5);
  ASSERT_TRUE(cut->activeInHierarchy());
  // Compared with the second target, which also shows that it was the later request that was
  // carried out.
  const engine::Rect target = engine::RectTransform::Of(*second.btnToBeCutOut.get())->screenRect();
  auto* rect = engine::RectTransform::Of(*cut);
  EXPECT_EQ(rect->gameObject()->transform().parent(), &Tutorial("CutOutHome")->transform()) << "home after two frames";
  EXPECT_NEAR(rect->screenRect().x, target.x, 0.5f);
  EXPECT_NEAR(rect->screenRect().y, target.y, 0.5f);
  EXPECT_NEAR(rect->screenRect().width, target.width, 0.5f);
  // The way home has ended too, so no placement is still under way.
  EXPECT_FALSE(Tutorial().cutoutResetRoutineActive);
}

TEST_F(TutorialTest, CompletingAStepBeforeItsDelayedCutOutAndPointerCancelsThem) {
  StartGame();
  // The information tap step, given a delayed cut-out over the home button and a delayed pointer.
  Tutorial().SetTutorialAreasToComplete(7);
  // A reference into the manager's own list, so the changes below alter the step that is about to
  // be shown.
  TutorialSubTask& info = Tutorial().tutorialAreas[7].tutorialTasks[0].subTasks[0];
  info.btnToBeCutOut.path = "HUDCanvas/Home";
  info.taskTarget.path = "Main Camera";
  info.delayCutOut = info.delayNavigate = info.displayNavigationToTarget = true;
  Tutorial().CheckToDisplayTutorial();
  ASSERT_EQ(CurrentStepId(), "Growth_Info");
  StepSeconds(0.5);
  PressTapCatcher();
  // By now 1.5 s have passed since the step was shown, well beyond the one-second delay, so a
  // cut-out or pointer that was not cancelled would be up.
  StepSeconds(1);
  EXPECT_FALSE(Tutorial("CutOutHome/CutOut")->activeInHierarchy());
  EXPECT_FALSE(Tutorial("TargetPointer")->activeInHierarchy());

  // Left to run, both appear a second later.
  Tutorial().tutorialAreas[7].areaTutorialComplete = Tutorial().tutorialAreas[7].tutorialTasks[0].taskComplete = false;
  // The step's flag is cleared along with those of its task and area, since a flag left set at any
  // level would keep the step from being shown again. The added targets and delays are still in
  // place.
  info.subTaskComplete = false;
  Tutorial().CheckToDisplayTutorial();
  ASSERT_EQ(CurrentStepId(), "Growth_Info");
  StepSeconds(1.2);
  EXPECT_TRUE(Tutorial("CutOutHome/CutOut")->activeInHierarchy());
  EXPECT_TRUE(Tutorial("TargetPointer")->activeInHierarchy());
}

}  // namespace

namespace {

// A box step whose box is still on its way says when it lands, then points at it once it has.
TEST_F(TutorialTest, ABoxStepCountsDownToItsBoxAndPointsAtItOnceItLands) {
  StartGame();
  Tutorial().SetTutorialAreasToComplete(2);
  Tutorial().CheckToDisplayTutorial();
  // Goes past the placing of the first item, so that the step on display is the one for the second
  // item's box.
  Tutorial().MarkPreviousTasksComplete("Bank_Item", "B1Place_Bank_3_0");
  ASSERT_EQ(CurrentStepId(), "B1Box_Bank_4_0");
  const ItemData* bench = GameManager::instance->GetItem(CategoryName::Bank, 3, 0);
  const ItemData* atm = GameManager::instance->GetItem(CategoryName::Bank, 4, 0);
  ASSERT_TRUE(bench && atm);
  engine::LogCapture log;
  // The two boxes are ordered together, the bench first and the machine second; the countdown
  // checked below is for the machine's box.
  BoxManager::instance->StartSpawnBoxes({{*bench, 1}, {*atm, 1}});
  Step(2);
  const engine::Text* card = UIController::instance->questInstructionTxt.label.get();
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->gameObject()->activeInHierarchy());
  EXPECT_NE(card->text.get().find("The box lands in 300 s"), std::string::npos) << card->text.get();
  StepSeconds(100);
  // After 100 seconds the card must have gone from 300 to 200, so its text is renewed while the
  // step waits.
  EXPECT_NE(card->text.get().find("The box lands in 200 s"), std::string::npos) << card->text.get();
  EXPECT_FALSE(Tutorial().targetPointer->activeInHierarchy());
  // Brings the total to just over 301 seconds, past the 300 that the card announced.
  StepSeconds(201);
  // The landing itself completes nothing; the step stays and only gains something to point at.
  ASSERT_EQ(CurrentStepId(), "B1Box_Bank_4_0");
  engine::GameObject* box = Tutorial().CurrentSubTask()->taskTarget.get();
  ASSERT_TRUE(box) << "the landed box is the step's target";
  EXPECT_TRUE(Tutorial().targetPointer->activeInHierarchy());
  EXPECT_EQ(card->text.get().find("lands in"), std::string::npos) << "no countdown once it has landed";
  EXPECT_FALSE(log.Contains("Bank-4-0-")) << "a box on its way is not reported missing";
}

}  // namespace
