// The HUD's game panels and the office computer panel in the real game scene: the fee field's
// filter and clamp, ATM refill stepping, the bank name, the bank toggle's gates, tools by name,
// the quest card, the six tabs and their events, and the management tabs' set-up.
#include <gtest/gtest.h>

#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/language_panels.h"
#include "core/player_data_manager.h"
#include "core/settings_panel.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"
#include "support/screen_ui.h"
#include "ui/hiring_staff_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "support/game_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/management_tab_ui_manager.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// Starts the real game before each test, so the singletons the helpers reach through their
// `instance` pointers are in place. The helpers look them up on each call instead of keeping
// pointers from set-up.
class HudPanelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    StartGame();
  }
  UIController& Ui() { return *UIController::instance; }
  // Returns the live list by reference, so a later `back()` or `size()` sees events sent since the
  // last call. Tests take the size beforehand when they must show that an action sent nothing.
  std::vector<std::string>& Events() { return GameManager::instance->sentEvents; }
  // Sets the flag directly instead of playing the tutorial through. The bank toggle and the office
  // computer both refuse until it is true, so most tests that use them call this first.
  void CompleteTutorial() { GameTutorialManager::instance->isTutorialComplete = true; }
  // Presses a button on screen by its object's name, as a tap would.
  void Press(const std::string& name) {
    // The ASSERT macros return only from this helper, not from the test that called it. A missing
    // button is recorded as a failure, but the lines after `Press` still run.
    engine::GameObject* object = engine().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    ASSERT_TRUE(FingerPress(*object)) << name;
  }
  engine::InputField& FeeField() { return *Ui().accountOpening.field; }
};

// Each case replaces the whole text, so no case depends on the one before. The minus sign is
// dropped before the range is applied, which is why "-5" becomes 5 and not 1. Text with no digits
// ends up empty instead of being raised to 1. The last case is larger than a 32-bit integer can
// hold and must still come out as 20.
TEST_F(HudPanelsTest, FeeFieldFilterAsTheFieldIsEdited) {
  CompleteTutorial();
  Ui().OnPressPC();
  Press("Tab_Fee");
  EXPECT_TRUE(Ui().openingFeeBankPanel.shown);
  struct Case {
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {{"-5", "5"}, {"25", "20"}, {"0", "1"}, {"abc", ""}, {"7", "7"}, {"20", "20"}, {"1", "1"},
                        {"99999999999", "20"}};
  for (const Case& c : cases) {
    FeeField().SetText(c.typed);
    EXPECT_EQ(FeeField().text(), c.shown) << "typed " << c.typed;
  }
}

TEST_F(HudPanelsTest, ClosingThePanelStoresTheFeeClampedAndKeepsItForTextThatIsNoNumber) {
  CompleteTutorial();
  BankManager::BankSavableData& bank = *BankManager::instance->bankSaveableData;
  Ui().OnPressPC();
  FeeField().SetText("12");
  // Closing the panel is what stores the fee; editing the field beforehand only changes its text.
  Press("ClosePC");
  EXPECT_EQ(bank.accountOpenFee, 12);
  // However the field's text got there, the stored fee stays within 1..20.
  for (auto [text, stored] : {std::pair{"75", 20}, std::pair{"-3", 1}}) {
    // Here the text is set through `accountOpening`, and "-3" is stored as 1. The filter tested
    // above would have dropped the sign and left 3, so storing needs a clamp of its own.
    // Afterwards the field is rewritten with the stored value: "75" turns into "20".
    Ui().accountOpening.SetText(text);
    Ui().OnSaveAccountOpenFee();
    EXPECT_EQ(bank.accountOpenFee, stored) << text;
    EXPECT_EQ(FeeField().text(), std::to_string(stored));
  }
  // The 1 expected below is what the "-3" case left in the save. Empty text holds no number to
  // clamp, so closing the panel must not touch it.
  Ui().accountOpening.SetText("");
  Ui().OnClosePCPanel();
  EXPECT_EQ(bank.accountOpenFee, 1) << "an empty field leaves the fee as it was";
}

TEST_F(HudPanelsTest, AtmRefillStepsByAHundredUpToTenThousandOneHundred) {
  Ui().OnHoverAtmBtn();
  Press("RefillAtmButton");
  EXPECT_TRUE(Ui().atmRefill.AtmPanel.shown);
  Press("AtmMinus");
  EXPECT_EQ(Ui().atmRefill.AtmAmountRefill, 0) << "minus right after opening stays at 0";
  // One plus makes 100, and the minus after it does not go back to 0. Zero is therefore only the
  // amount before the first step; once raised, the lowest amount is 100.
  Press("AtmPlus");
  Press("AtmMinus");
  EXPECT_EQ(Ui().atmRefill.AtmAmountRefill, 100) << "minus from 100 stays at 100";
  Ui().OnInteractAtmBtnPressed();
  // The step from 10000 to 10100 is still taken, and only the next plus is refused. Anyone
  // changing the limit should keep in mind that the last reachable amount is 10100, not 10000.
  for (int i = 0; i < 101; ++i) Ui().OnPlusAtm();
  EXPECT_EQ(Ui().atmRefill.AtmAmountRefill, 10100);
  Ui().OnPlusAtm();
  EXPECT_EQ(Ui().atmRefill.AtmAmountRefill, 10100);
  EXPECT_EQ(Ui().atmRefill.RefillText.text, "10100");

  PlayerData& player = *CurrentPlayer();
  // 5000 is less than the 10100 asked for, so OK must refuse, leave the cash alone and still close
  // the panel.
  player.playerCash = 5000;
  Press("AtmOk");
  EXPECT_EQ(Ui().messages.instructionsText.text, "Out Off Cash");
  EXPECT_EQ(player.playerCash, 5000);
  EXPECT_FALSE(Ui().atmRefill.AtmPanel.shown);
  // The second pass covers the other way to be refused: the panel is open but no ATM is targeted.
  // OK closes it again and the cash stays at 5000.
  Ui().OnInteractAtmBtnPressed();
  Ui().OnPlusAtm();
  Ui().OnPlusAtm();
  Press("AtmOk");
  EXPECT_EQ(player.playerCash, 5000) << "with no ATM of the bank under the crosshair nothing is charged";
  EXPECT_FALSE(Ui().atmRefill.AtmPanel.shown);
}

TEST_F(HudPanelsTest, BankNameIsUpperCaseAndAnEmptyNameKeepsTheStoredOne) {
  CompleteTutorial();
  Ui().OnPressPC();
  Press("Tab_Home");
  engine::InputField& field = *Ui().bankNameField.field;
  // `AppendText` adds to what the field already holds, so the field is emptied first; otherwise
  // the old name would stay in front of the typed letters. Activating it stands in for the
  // player's tap into the field.
  field.SetText("");
  field.ActivateInputField();
  field.AppendText("larkfield");
  EXPECT_EQ(field.text(), "LARKFIELD") << "typed letters turn upper case";
  Press("ClosePC");
  EXPECT_EQ(GameController::instance->gameData->bankName, "LARKFIELD");
  EXPECT_EQ(Events().back(), "BankRenamed");
  // An empty name is turned down in three visible ways: the stored name stays, the field is filled
  // from it again, and the player gets a message.
  field.SetText("");
  Ui().OnUpdateBankName();
  EXPECT_EQ(field.text(), "LARKFIELD");
  EXPECT_EQ(Ui().messages.instructionsText.text, "Must Be Given A Name!");
}

TEST_F(HudPanelsTest, BankToggleWaitsForTheTutorialAndForTheBankToBeReady) {
  // The two refusals differ. The tutorial gate comes first and shows a message without sending an
  // event, so the count must equal this mark. The readiness gate behind it does send one,
  // "BankNotReady".
  const size_t mark = Events().size();
  Press("BankToggle");
  EXPECT_EQ(Ui().messages.instructionsText.text, "Follow Tutorial Instructions!");
  EXPECT_EQ(Events().size(), mark);
  CompleteTutorial();
  Press("BankToggle");
  EXPECT_EQ(Events().back(), "BankNotReady") << "a bank not bought cannot open";
  EXPECT_FALSE(GameController::instance->gameData->bankOpenStatus);
  // Both flags are written straight into the save data, which skips buying and preparing the bank.
  // From here on each press flips the open status.
  BankManager::instance->bankSaveableData->isBankPurchased = true;
  BankManager::instance->bankSaveableData->isBankReady = true;
  Press("BankToggle");
  EXPECT_TRUE(GameController::instance->gameData->bankOpenStatus);
  // Event names are compared letter for letter: the opening event has a space in it and the
  // closing one has none.
  EXPECT_EQ(Events().back(), "Bank Opened");
  Press("BankToggle");
  EXPECT_FALSE(GameController::instance->gameData->bankOpenStatus);
  EXPECT_EQ(Events().back(), "BankClosed");
}

TEST_F(HudPanelsTest, PauseStopsTimeAndResumeStartsIt) {
  Press("PauseButton");
  EXPECT_TRUE(Ui().pausePanel.shown);
  // A time scale of 0 stops scaled game time, yet the interface must go on taking presses, or the
  // Resume press below could not work.
  EXPECT_EQ(engine().time().timeScale(), 0);
  EXPECT_EQ(Events().back(), "OnPausePrs");
  Press("Resume");
  EXPECT_FALSE(Ui().pausePanel.shown);
  EXPECT_EQ(engine().time().timeScale(), 1);
  EXPECT_EQ(Events().back(), "OnResumePrs");
}

TEST_F(HudPanelsTest, HudButtonsClickAndTheSettingsOpenedWhilePausedNameTheChosenLanguage) {
  engine::AudioSource& heard = *SoundController::instance->interactionSoundPlayer;
  ASSERT_TRUE(Ui().uiButtonSound);
  EXPECT_EQ(Ui().uiButtonSound->name, "sounds/click.wav");
  // Waits, for at most 300 steps, until anything already sounding has ended. Without this the
  // voice list could hold an older sound, and the count of exactly one below would not speak for
  // the pause button.
  ASSERT_TRUE(StepUntil([&] { return !heard.isPlaying(); }, 5 * 60));
  Press("PauseButton");
  ASSERT_EQ(heard.voices().size(), 1u) << "the pause button clicks";
  EXPECT_EQ(heard.voices().front().clip, Ui().uiButtonSound);

  CurrentPlayer()->selectedLanguage = 1;  // chosen before; the list still names the first language
  // The path names the Settings button under the pause panel, so the settings are opened while the
  // game is stopped.
  Run("press PausePanel/Settings\n");
  ASSERT_TRUE(SettingsPanel::instance->SettingPanel.shown);
  // 0.2 s leaves room for the 0.1 s delay before the list is refreshed. That delay has to run on
  // real time, since a wait on scaled time would never end while the scale is 0.
  StepSeconds(0.2);
  EXPECT_EQ(engine().time().timeScale(), 0) << "still paused";
  const engine::Text& caption = *LanguagePanels::instance->availableLanguages->captionText;
  EXPECT_EQ(testing_support::DrawnText(engine(), caption), "Español") << "refreshed 0.1 s after opening, on real time";
}

TEST_F(HudPanelsTest, TheManagementTabsAreSetUpAtTheStartBehindTheClosedComputerPanel) {
  // The manager and the hiring tab must exist before the player has ever opened the computer, so
  // their set-up cannot depend on the panel being shown.
  EXPECT_FALSE(Ui().officeComputer.pcClickPanel.shown);
  ASSERT_NE(ManagementTabUIManager::instance, nullptr) << "awake though the office computer panel is closed";
  EXPECT_NE(HiringStaffUIManager::instance, nullptr) << "the hiring tab was built by the start-up";
  CompleteTutorial();
  Run("setup-tap OfficePC\n");
  ASSERT_TRUE(Ui().officeComputer.pcClickPanel.shown);
  Press("Tab_Management");
  engine::AudioSource& heard = *SoundController::instance->interactionSoundPlayer;
  // The press on Tab_Management may still be sounding. Letting it end first means the front voice
  // checked below belongs to the hiring tab.
  ASSERT_TRUE(StepUntil([&] { return !heard.isPlaying(); }, 5 * 60));
  Press("MgmtTab_Hiring");
  ASSERT_FALSE(heard.voices().empty()) << "the management tab clicks";
  EXPECT_EQ(heard.voices().front().clip, ManagementTabUIManager::instance->btnSound);
  EXPECT_TRUE(ManagementTabUIManager::instance->managementTabs[1].tabPanel.shown);
}

TEST_F(HudPanelsTest, ToolsAreChosenByNameAndRefusedWhileAnItemIsHeld) {
  CompleteTutorial();
  GameController& game = *GameController::instance;
  // The scene's own tools under the hand.
  engine::GameObject* brush = game.toolParent->transform().Find("Paint Brush")->gameObject();
  engine::GameObject* bin = game.toolParent->transform().Find("Dust Bin")->gameObject();
  Press("ToolsButton");
  EXPECT_TRUE(Ui().tools.toolOpenPanel.shown);
  Press("Tool_PaintBrush");
  EXPECT_FALSE(Ui().tools.toolOpenPanel.shown);
  EXPECT_EQ(game.currentPickedTool.get(), brush);
  EXPECT_TRUE(Ui().tools.paintCountContainer.shown) << "the paint counter shows with the brush";
  // Chooses a second tool without putting the first away. The switch itself must hide the brush
  // and its paint counter, leaving one tool in the hand.
  Ui().OnClickToolsButton("Dust Bin");
  EXPECT_EQ(game.currentPickedTool.get(), bin);
  EXPECT_FALSE(brush->activeSelf());
  EXPECT_FALSE(Ui().tools.paintCountContainer.shown);

  // An item in the hand blocks the tools, and the message starts with that object's name, here
  // "Crate". The refusal is not without effect: the bin that was showing is hidden as well.
  engine::GameObject* crate = engine().CreateObject("Crate");
  game.currentPicketItem = crate;
  Ui().OnClickToolsButton("Paint Brush");
  EXPECT_EQ(Ui().messages.instructionsText.text, "Crate alreay picked");
  EXPECT_FALSE(bin->activeSelf()) << "every tool hidden";
  // The crate is let go before the tools are put away, so the final check is made with neither an
  // item nor a tool in the hand.
  game.currentPicketItem = nullptr;
  Ui().OnPressDeactivateAllToolsButton();
  EXPECT_FALSE(game.currentPickedTool);
}

TEST_F(HudPanelsTest, TwoQuestCardRequestsInOneFramePlayOnlyTheSecond) {
  // The heading text is set by the first request at once, while the animation is left to a
  // routine. The second request arrives before a frame has passed and must replace that routine,
  // so the card keeps its heading but ends up going out.
  Ui().DisplayQuestInstruction("Walk to the bank", "WELCOME", true, true);
  Ui().RemoveQuestInstruction();
  EXPECT_TRUE(Ui().questInstructionCntnr.shown);
  EXPECT_EQ(Ui().questHeadingTxt.text, "WELCOME");
  // Three frames are enough for the remaining routine to finish and clear its flag.
  Step(3);
  EXPECT_FALSE(Ui().isQuestRoutineCalled);
  EXPECT_EQ(Ui().questAnimator->currentState(), "GoingOut");
}

TEST_F(HudPanelsTest, RefundPanelShowsTheAmountAndClosingAnimatesTheCash) {
  Ui().EnableExistingUserUpdatePanel(2500);
  EXPECT_TRUE(Ui().existingUserUpdateRewardPanel.shown);
  EXPECT_EQ(Ui().existinUserUpdateRewardText.text, "$2500 REFUNDED");
  // The cash is read after the panel has opened and compared after it closes. Collecting 2500
  // animates "+$2500" on the counter but must not add to the player's money.
  const int cash = CurrentPlayer()->playerCash;
  Press("Collect");
  EXPECT_FALSE(Ui().existingUserUpdateRewardPanel.shown);
  EXPECT_EQ(Ui().counters.CashTextAnimation.text, "+$2500");
  EXPECT_EQ(CurrentPlayer()->playerCash, cash) << "display only";
  EXPECT_EQ(Events().back(), "ExsRwdPnlClsd");
}

TEST_F(HudPanelsTest, OfficeComputerTabsShowOnePanelAndSendTheirEvents) {
  const size_t mark = Events().size();
  Ui().OnPressPC();
  EXPECT_FALSE(Ui().officeComputer.pcClickPanel.shown) << "closed until area Open_Bank is done";
  EXPECT_EQ(Ui().messages.instructionsText.text, "Follow Tutorial Instrucions!");
  CompleteTutorial();
  Ui().OnPressPC();
  EXPECT_TRUE(Ui().officeComputer.pcClickPanel.shown);
  // The order matters: a name's position here is both its index in `pcTabs` and the number in its
  // event. Tab_Fee, at position 5, must send "TabBtnPressed_5" and show panel 5 alone.
  const char* tabs[] = {"Tab_Home", "Tab_Store", "Tab_Offers", "Tab_Management", "Tab_Upgrades", "Tab_Fee"};
  for (int i = 0; i < 6; ++i) {
    Press(tabs[i]);
    EXPECT_EQ(Events().back(), "TabBtnPressed_" + std::to_string(i));
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Ui().officeComputer.pcTabs[static_cast<size_t>(j)].tabPanel.shown, i == j) << i << " " << j;
  }
  const size_t before = Events().size();
  // 6 is one past the last tab and -1 is before the first. Neither may send an event.
  Ui().OnPcTabPressed(6);
  Ui().OnPcTabPressed(-1);
  EXPECT_EQ(Events().size(), before) << "tabs outside the six are ignored";
  EXPECT_GT(Events().size(), mark);
  // Opening the management tab selects its first inner tab, index 0. Hiring is index 1, and
  // choosing it must hide the panel of index 0.
  Press("Tab_Management");
  EXPECT_EQ(ManagementTabUIManager::instance->currentSelectedTab, 0);
  Press("MgmtTab_Hiring");
  EXPECT_EQ(ManagementTabUIManager::instance->currentSelectedTab, 1);
  EXPECT_TRUE(ManagementTabUIManager::instance->managementTabs[1].tabPanel.shown);
  EXPECT_FALSE(ManagementTabUIManager::instance->managementTabs[0].tabPanel.shown);
}

// A management tab panel that notes each call with the frame it came in.
class NotingTab : public ManagementTabUI {
 public:
  // Not owned. It must be set before the first call, because `Note` uses it unchecked, and the
  // vector has to outlive those calls.
  std::vector<std::string>* journal = nullptr;
  void InitializeTab() override { Note("Init"); }
  void SetMangementTabBtns() override { Note("Btns"); }
  void OnSelectBtn(int i) override { Note("Select" + std::to_string(i)); }
  void OnSetPanelBtns() override { Note("Panel"); }
  void ResetPopUpPanels() override { Note("Reset"); }
  // Entries look like "Init@120", the call and then the absolute frame number. The test splits
  // them at the '@', so call names must not contain one.
  void Note(const std::string& what) {
    journal->push_back(what + "@" + std::to_string(engine::Engine::Get().time().frameCount()));
  }
};

TEST_F(HudPanelsTest, ManagementTabsSetUpThreeAFrameAndReselectingOnlyRefreshes) {
  std::vector<std::string> journal;
  auto* manager = engine().CreateObject("Tabs")->AddComponent<ManagementTabUIManager>();
  for (int i = 0; i < 7; ++i) {
    auto* tab = engine().CreateObject("Tab" + std::to_string(i))->AddComponent<NotingTab>();
    tab->journal = &journal;
    ManagementTabs entry;
    entry.tabName = "T" + std::to_string(i);
    entry.tabUI = tab;
    manager->managementTabs.push_back(entry);
  }
  // Kept so that absolute frame numbers can be turned into offsets: with a start of 120,
  // "Init@121" counts as frame 1.
  const int64_t start = engine().time().frameCount();
  // The routine's first batch runs within this call, before any step, which is why the first three
  // offsets are 0.
  manager->StartRoutine(manager->InitializeManagementTabs());
  // Seven tabs at three a frame need two more frames, so four steps also give a surplus call time
  // to show up in the journal.
  Step(4);
  std::vector<int> frames;
  for (const std::string& e : journal) frames.push_back(static_cast<int>(std::stoll(e.substr(e.find('@') + 1)) - start));
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_EQ(frames, (std::vector<int>{0, 0, 0, 1, 1, 1, 2})) << "3, 3, 1";

  journal.clear();
  // The first press changes the selection and makes three calls, starting with the reset of the
  // pop-ups. Pressing the same tab again leaves the reset out and only refreshes the buttons and
  // the panel.
  manager->OnPressManagementTab(0);
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(journal[0].substr(0, 5), "Reset");
  journal.clear();
  manager->OnPressManagementTab(0);
  ASSERT_EQ(journal.size(), 2u) << "the selected tab only refreshes";
  EXPECT_EQ(journal[0].substr(0, 4), "Btns");
  EXPECT_EQ(journal[1].substr(0, 5), "Panel");
}

}  // namespace

namespace {

// Escape pauses and resumes, but never behind a window the pause panel would be hidden by.
TEST_F(HudPanelsTest, EscapePausesAndResumesButNotBehindTheOfficeComputer) {
  // Paused means both the panel shown and the clock stopped. The opposite is true as soon as one
  // of them fails, so the last check of the test looks at the time scale separately.
  const auto paused = [this] { return Ui().pausePanel.shown && engine().time().timeScale() == 0; };
  Run("key Escape\nframes 2\n");
  EXPECT_TRUE(paused());
  Run("press Resume\nframes 2\n");
  EXPECT_FALSE(paused()) << "the panel's own button resumes";
  Run("key Escape\nframes 2\nkey Escape\nframes 2\n");
  EXPECT_FALSE(paused()) << "a second Escape resumes";
  // This opens the window without the tutorial being complete, which `OnPressPC` would refuse.
  Ui().OnPressPcTutorial();  // the office computer's window is open
  Run("frames 2\nkey Escape\nframes 2\n");
  EXPECT_FALSE(paused());
  EXPECT_EQ(engine().time().timeScale(), 1);
}

}  // namespace
