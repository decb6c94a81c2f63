// The HUD's layout as drawn, at a desktop window's and a phone's size, over the states a player
// sees: no two shown texts draw over each other, no text is half hidden by a panel drawn after
// it, the message line and the no-cash panel stay on top, and the seated visitor's face is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_reception_computer.h"
#include "engine/core/camera.h"
#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "engine/render/ui_presenter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/offscreen_window.h"
#include "support/visitor_scene_test.h"
#include "ui/game_tutorial_manager.h"
#include "ui/ui_controller.h"

using namespace game;

namespace {

// The whole HUD hub, for the panels it keeps itself.
game::UIController& Ui() { return *game::UIController::instance; }

struct Box {
  float x0, y0, x1, y1;
  static Box Of(const ImVec4& v) { return {v.x, v.y, v.z, v.w}; }
  // Overlap deeper than a pixel's antialiased fringe on both axes.
  bool Overlaps(const Box& o, float slack = 1.5f) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack && std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
  bool Inside(const Box& o) const { return x0 >= o.x0 - 1 && y0 >= o.y0 - 1 && x1 <= o.x1 + 1 && y1 <= o.y1 + 1; }
};

struct Size {
  int width, height;
};

class HudLayoutRenderTest : public testing_support::VisitorSceneTest, public ::testing::WithParamInterface<Size> {
 protected:
  // Each test starts the game itself, most for a player who has finished the tutorial.
  void SetUp() override {
    VisitorSceneTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(GetParam().width, GetParam().height);
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
  }
  void StartPlayed() {
    SeedFinishedTutorial();
    StartGame();
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
  }

  // Software drawing is slow: the scene runs undrawn until the state is arranged.
  void Draw(const std::string& state) {
    if (!renderer_) {
      renderer_ = static_cast<engine::RenderSystem*>(engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
      renderer_->uiDrawnItems();  // records from the next frame on
    }
    Step(2);
    frame_ = renderer_->Capture();
    if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR"))
      engine::Screenshot::WritePng(frame_, std::string(dir) + "/hud_" + state + "_" + std::to_string(frame_.width) + ".png");
    drawn_ = renderer_->uiDrawnItems();
  }

  struct Shown {
    const engine::Text* text;
    Box ink;
    size_t order;
  };
  // The screen texts drawn with visible ink.
  std::vector<Shown> Texts() const {
    std::vector<Shown> out;
    for (size_t i = 0; i < drawn_.size(); ++i)
      if (auto* text = dynamic_cast<const engine::Text*>(drawn_[i].graphic))
        if (drawn_[i].screenSpace && drawn_[i].opacity > 0.1f) out.push_back({text, Box::Of(drawn_[i].bounds), i});
    return out;
  }
  // Panels and pictures drawn after item `order` that hide part of `box`; `whole` says whether
  // one of them hides all of it.
  std::vector<const engine::Graphic*> CoveringAfter(size_t order, const Box& box, bool& whole) const {
    std::vector<const engine::Graphic*> out;
    whole = false;
    for (size_t j = order + 1; j < drawn_.size(); ++j) {
      const engine::UiDrawnItem& item = drawn_[j];
      if (!item.screenSpace || item.overlay || item.opacity < 0.5f || !dynamic_cast<const engine::Image*>(item.graphic)) continue;
      const Box cover = Box::Of(item.bounds);
      if (!cover.Overlaps(box)) continue;
      out.push_back(item.graphic);
      whole = whole || box.Inside(cover);
    }
    return out;
  }
  static std::string Name(const engine::Graphic* g) {
    const engine::Transform* parent = g->transform()->parent();
    std::string name = g->gameObject()->name;
    if (parent) name = parent->gameObject()->name + "/" + name;
    if (auto* text = dynamic_cast<const engine::Text*>(g)) name += " \"" + text->text.get() + "\"";
    return name;
  }

  // No two shown texts share pixels, and none is half hidden by a panel drawn over it (a window
  // in front may hide whole texts behind it).
  void ExpectNothingOverlaps(const std::string& state) {
    const std::vector<Shown> texts = Texts();
    std::vector<bool> hidden(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      bool whole = false;
      const auto covers = CoveringAfter(texts[i].order, texts[i].ink, whole);
      hidden[i] = whole;
      if (!covers.empty() && !whole)
        ADD_FAILURE() << state << ": " << Name(texts[i].text) << " is partly under " << Name(covers.front());
    }
    for (size_t i = 0; i < texts.size(); ++i)
      for (size_t j = i + 1; j < texts.size(); ++j)
        if (!hidden[i] && !hidden[j] && texts[i].ink.Overlaps(texts[j].ink))
          ADD_FAILURE() << state << ": " << Name(texts[i].text) << " overlaps " << Name(texts[j].text);
  }
  // The text of `label` is drawn and nothing is drawn over it.
  void ExpectOnTop(const std::string& state, const engine::Ref<engine::Text>& label) {
    ASSERT_TRUE(label);
    for (const Shown& shown : Texts()) {
      if (shown.text != label.get()) continue;
      bool whole = false;
      const auto covers = CoveringAfter(shown.order, shown.ink, whole);
      EXPECT_TRUE(covers.empty()) << state << ": " << Name(shown.text) << " is under " << Name(covers.front());
      return;
    }
    ADD_FAILURE() << state << ": " << Name(label.get()) << " is not drawn";
  }

  void ShowEveryCounterChange() {
    UIController& hud = Ui();
    hud.UpdateCurrency(-5000);
    hud.UpdateBlitz(25);
    hud.UpdateXP(12);
    hud.UpdateGameProgressText(true, "Dispose of Trash in Dustbin (12/12)");  // the longest progress line
  }
  void ShowMessage() { Ui().DisplayInstructions("Please Refill Money In Cash Tray From Locker Room!"); }

  // A visitor seated at `counter` and the player in its seat (a tap on its computer).
  BankCustomer& SitAtCounterWithVisitor(int counter = 0, const std::string& action = "Open Account") {
    StartPlayed();
    BuyBank();
    Record().OpenAccCustomerServed = 10;  // every counter open
    BankReceptionComputer& computer = *Bank().posCounters[static_cast<size_t>(counter)].Reception;
    engine::Transform& seat = Bank().posCounters[static_cast<size_t>(counter)].servingPoint->transform();
    engine::GameObject* root = engine().Instantiate("bank_customer_female_0", seat.position(), seat.rotation());
    auto* visitor = root->GetComponentInChildren<BankCustomer>();
    visitor->customerStatus = BankCustomer::CustomerStatus::AtCounter;
    visitor->counterIndex = counter;
    visitor->selectedAction = action;
    visitor->totalAmount = 300;
    visitor->customerName = "Iris";
    visitor->customerLastName = "Vale";
    computer.SetCustomertoCounter(visitor, computer.counterType, visitor->customerLoanRequestInfo);
    MovePlayerTo({computer.transform()->position().x, 0, 8.8f});
    Run("tap BankCounters/Counter_" + std::to_string(counter) + "/Desk/Computer\nwait 2\n");
    EXPECT_TRUE(computer.enterCounter) << Message();
    return *visitor;
  }
  void ExpectFaceClear(BankCustomer& visitor) {
    const Box face = FaceOf(visitor);
    ASSERT_GT(face.x1 - face.x0, 20) << "the face is seen";
    for (const engine::UiDrawnItem& item : drawn_)
      if (item.screenSpace && !item.overlay && item.opacity > 0.25f) {
        EXPECT_FALSE(Box::Of(item.bounds).Overlaps(face)) << Name(item.graphic) << " covers the visitor's face";
      }
  }
  static engine::Transform* FindBelow(engine::Transform* t, const std::string& name) {
    if (t->gameObject()->name == name) return t;
    for (engine::Transform* child : t->children())
      if (engine::Transform* found = FindBelow(child, name)) return found;
    return nullptr;
  }
  // The visitor's head as the camera sees it, in top-left screen pixels.
  Box FaceOf(BankCustomer& visitor) {
    engine::Transform* head = FindBelow(visitor.transform()->root(), "Head");
    EXPECT_TRUE(head) << "the visitor has a head";
    if (!head) return {};
    const engine::Camera* camera = engine::Camera::main();
    Box face{1e9f, 1e9f, -1e9f, -1e9f};
    for (float dx : {-0.11f, 0.11f})
      for (float dy : {-0.13f, 0.13f}) {
        const engine::Vec3 p = camera->WorldToScreenPoint(head->position() + engine::Vec3{dx, dy, 0});
        const float y = static_cast<float>(GetParam().height) - p.y;
        face = {std::min(face.x0, p.x), std::min(face.y0, y), std::max(face.x1, p.x), std::max(face.y1, y)};
      }
    return face;
  }

  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
  engine::Bitmap frame_;
  std::vector<engine::UiDrawnItem> drawn_;
};

TEST_P(HudLayoutRenderTest, WalkingWithEveryCounterChanging) {
  SeedFinishedTutorial();
  OpenFurnishedBank(1, 0, 2);
  MovePlayerTo({0, 0, -9});
  ASSERT_TRUE(StepUntil([] { return !game::BankCustomerManager::instance->activeCustomers.empty(); }));
  StepSeconds(1);
  ShowEveryCounterChange();
  Ui().DisplayHoverObjectName("Office Computer", true, HoverInstructionType::General);
  Ui().EnableSavingProgressNotification(true);
  Ui().UpdateSavingProgressText("Saving Progress!", 0);
  Draw("walking");
  ExpectNothingOverlaps("walking");
}

// In Spanish and in Arabic (its top bar mirrored) the HUD's counters, message and hover label
// still keep clear of each other; a person picks the language in the pause panel's settings.
TEST_P(HudLayoutRenderTest, EveryCounterChangingInEachLanguage) {
  SeedFinishedTutorial();
  OpenFurnishedBank(1, 0, 2);
  MovePlayerTo({0, 0, -9});
  ASSERT_TRUE(StepUntil([] { return !game::BankCustomerManager::instance->activeCustomers.empty(); }));
  for (int language : {1, 2}) {
    const std::string state = "language_" + std::to_string(language);
    Run("press PauseButton\npress PausePanel/Settings\nchoose availableLanguages " + std::to_string(language) +
        "\nwait 1\npress SettingPanel/Close\npress PausePanel/Resume\nwait 0.5\n");
    ShowEveryCounterChange();
    ShowMessage();
    Ui().DisplayHoverObjectName("Office Computer", true, HoverInstructionType::General);
    Ui().EnableSavingProgressNotification(true);
    Ui().UpdateSavingProgressText("Saving Progress!", 0);
    Draw(state);
    ExpectNothingOverlaps(state);
  }
}

// The crosshair on a floor tile with empty hands: the prompt's icon, drawn under its words, stands
// beside them and not on their first letter.
TEST_P(HudLayoutRenderTest, TheCrosshairPromptsIconBesideItsWords) {
  StartPlayed();
  BuyBank();
  MovePlayerTo({-7, 0, -1.5f});
  Run("look-at FloorTile_045\nframes 3\n");
  Draw("tile_prompt");
  ExpectNothingOverlaps("tile_prompt");
  const engine::Graphic* icon = Ui().messages.hoverIcon.panel->GetComponent<engine::Image>();
  const engine::Graphic* words = Ui().messages.hoverItemNameText.label.get();
  Box iconBox{}, wordsBox{};
  for (const engine::UiDrawnItem& item : drawn_) {
    if (item.graphic == icon) iconBox = Box::Of(item.bounds);
    if (item.graphic == words && item.opacity > 0.1f) wordsBox = Box::Of(item.bounds);
  }
  ASSERT_GT(iconBox.x1, iconBox.x0) << "the prompt's icon is drawn";
  ASSERT_GT(wordsBox.x1 - wordsBox.x0, 200) << "the prompt's words are drawn: " << Ui().messages.hoverItemNameText.text;
  EXPECT_FALSE(iconBox.Overlaps(wordsBox)) << "the prompt's icon covers its words";
}

TEST_P(HudLayoutRenderTest, AMessageWithTheProgressStripAndAPopup) {
  StartPlayed();
  BuyBank();
  ShowEveryCounterChange();
  ShowMessage();
  Ui().EnablePopupNotification("Manager Room Will Unlock At Level 8", 2);
  Draw("message");
  ExpectNothingOverlaps("message");
  ExpectOnTop("message", Ui().messages.instructionsText.label);
}

TEST_P(HudLayoutRenderTest, SeatedAtACounterTheVisitorsFaceStaysClear) {
  BankCustomer& visitor = SitAtCounterWithVisitor();
  ShowEveryCounterChange();
  ShowMessage();
  Draw("seated");
  ExpectNothingOverlaps("seated");
  ExpectOnTop("seated", Ui().messages.instructionsText.label);
  ExpectFaceClear(visitor);
}

TEST_P(HudLayoutRenderTest, SeatedForAPayoutTheNotesAndKeypadKeepClear) {
  BankCustomer& visitor = SitAtCounterWithVisitor(2, "Withdraw Amount");
  Run("press ConfirmIDButton\nframes 3\n");
  ShowEveryCounterChange();
  ShowMessage();
  Draw("seated_payout");
  ExpectNothingOverlaps("seated_payout");
  ExpectOnTop("seated_payout", Ui().messages.instructionsText.label);
  ExpectFaceClear(visitor);
}

TEST_P(HudLayoutRenderTest, TheOfficeComputerWindowWithAMessageAndTheNoCashPanel) {
  StartPlayed();
  BuyBank();
  MovePlayerTo({-16.5f, 0, -2});
  Run("tap OfficePC\nframes 2\n");
  ASSERT_TRUE(Ui().officeComputer.pcClickPanel.shown) << Message();
  ShowMessage();
  Draw("office_computer");
  ExpectNothingOverlaps("office_computer");
  ExpectOnTop("office_computer", Ui().messages.instructionsText.label);

  Player().playerCash = 0;
  Run("press Tab_Store\npress Bank\nframes 2\npress ATM Machines\nframes 3\npress AddButton\nframes 2\npress BuyCartButton\nframes 2\n");
  ASSERT_TRUE(Ui().messages.notEnoughCashPanel.shown);
  Draw("no_cash_in_office_computer");
  ExpectNothingOverlaps("no_cash_in_office_computer");
  engine::GameObject* panel = Ui().messages.notEnoughCashPanel.panel.get();
  ASSERT_TRUE(panel);
  ExpectOnTop("no_cash_in_office_computer", engine::Ref<engine::Text>(panel->GetComponentInChildren<engine::Text>()));
}

// The office computer's tabs and store lists read from the right in Arabic, and their texts
// still keep clear of each other.
TEST_P(HudLayoutRenderTest, TheOfficeComputerStoreInArabic) {
  StartPlayed();
  BuyBank();
  Run("press PauseButton\npress PausePanel/Settings\nchoose availableLanguages 2\nwait 1\npress SettingPanel/Close\n"
      "press PausePanel/Resume\nwait 0.5\n");
  MovePlayerTo({-16.5f, 0, -2});
  Run("tap OfficePC\nframes 2\npress Tab_Store\npress Bank\nframes 2\npress ATM Machines\nframes 3\n");
  ASSERT_TRUE(Ui().officeComputer.pcClickPanel.shown) << Message();
  Draw("office_computer_arabic");
  ExpectNothingOverlaps("office_computer_arabic");
}

TEST_P(HudLayoutRenderTest, TheNoCashPanelAtTheBankSign) {
  StartPlayed();
  Player().playerCash = 10;
  ASSERT_EQ(Tap("BankSign"), "");
  ASSERT_TRUE(Ui().messages.notEnoughCashPanel.shown);
  ShowMessage();
  Draw("no_cash");
  ExpectNothingOverlaps("no_cash");
  ExpectOnTop("no_cash", Ui().messages.instructionsText.label);

  // Its X only closes it; its "GET CASH" leads to the offers, where cash is got, as the cash
  // counter does.
  Run("press NotEnoughCash/Window/Close\nframes 2\n");
  EXPECT_FALSE(Ui().messages.notEnoughCashPanel.shown);
  EXPECT_FALSE(Ui().officeComputer.pcClickPanel.shown) << "the X opened a window";
  Player().playerCash = 10;
  ASSERT_EQ(Tap("BankSign"), "");
  ASSERT_TRUE(Ui().messages.notEnoughCashPanel.shown);
  Run("frames 2\npress GetCash\nframes 2\n");
  EXPECT_FALSE(Ui().messages.notEnoughCashPanel.shown);
  EXPECT_TRUE(Ui().officeComputer.pcClickPanel.shown);
  EXPECT_TRUE(Ui().officeComputer.pcTabs[2].tabPanel.shown) << "the offers tab";
  Run("press ClosePC\nframes 2\npress CashContainer\nframes 2\n");
  EXPECT_TRUE(Ui().officeComputer.pcTabs[2].tabPanel.shown);
}

// A sign hanging behind a top counter (the bank's name, VAULT) must not read as one of the
// counter's own labels: where the counter draws nothing of its own, it dims the world behind it
// to well under the brightness of its figures.
TEST_P(HudLayoutRenderTest, TheTopCountersDimTheWorldBehindThem) {
  StartPlayed();
  Draw("street");
  for (const char* name : {"CashContainer", "BlitzContainer", "LevelContainer", "ClockContainer"}) {
    engine::GameObject* panel = engine().Find(name);
    ASSERT_TRUE(panel) << name;
    const engine::Image* image = panel->GetComponent<engine::Image>();
    const auto self = std::find_if(drawn_.begin(), drawn_.end(), [&](const engine::UiDrawnItem& d) { return d.graphic == image; });
    ASSERT_NE(self, drawn_.end()) << name << " is drawn";
    const Box box = Box::Of(self->bounds);
    // Its figures, bar and icons, with their antialiased edges.
    std::vector<Box> own;
    for (auto it = self + 1; it != drawn_.end(); ++it)
      if (it->screenSpace && Box::Of(it->bounds).Inside(box))
        own.push_back({it->bounds.x - 3, it->bounds.y - 3, it->bounds.z + 3, it->bounds.w + 3});
    float brightest = 0;
    for (int y = static_cast<int>(box.y0) + 2; y < static_cast<int>(box.y1) - 2; y += 2)
      for (int x = static_cast<int>(box.x0) + 2; x < static_cast<int>(box.x1) - 2; x += 2) {
        const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (std::any_of(own.begin(), own.end(), [&](const Box& b) { return fx >= b.x0 && fx <= b.x1 && fy >= b.y0 && fy <= b.y1; }))
          continue;
        const engine::Color c = frame_.At(x, y);
        brightest = std::max({brightest, c.r, c.g, c.b});
      }
    EXPECT_LT(brightest, 0.3f) << name << " lets the world behind it show through";
  }
}

// A new player's first steps up to naming the bank: the name panel leaves the quest card readable.
TEST_P(HudLayoutRenderTest, NamingTheBankBesideTheQuestCard) {
  StartGame();
  Run("swipe 1.5\nkey W 2.5\nwalk-to BankSign\ntap BankSign\nframes 10\n");
  engine::GameObject* buttons = engine().Find("TutorialButtons");
  ASSERT_TRUE(buttons);
  engine::Transform* namePanel = buttons->transform().Find("NamePanel");
  ASSERT_TRUE(namePanel && namePanel->gameObject()->activeInHierarchy()) << "the naming step is shown";
  ASSERT_TRUE(StepUntil([&] { return Ui().questInstructionTxt.text == "Give your bank a name and confirm it"; }, 300));
  Draw("naming");
  ExpectNothingOverlaps("naming");
  ExpectOnTop("naming", Ui().questInstructionTxt.label);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutRenderTest, ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& test) { return std::to_string(test.param.width) + "x" + std::to_string(test.param.height); });

}  // namespace

namespace {

class TutorialGuidanceRenderTest : public HudLayoutRenderTest {
 protected:
  void SetUp() override {
    HudLayoutRenderTest::SetUp();
    if (!IsSkipped()) StartPlayed();
  }
};

// The hand comes to the button from outside and leaves its label readable; the dimming stops at
// the cut-out's edge without a darker seam.
TEST_P(TutorialGuidanceRenderTest, TheHandLeavesTheLabelClearAndTheDimmingHasNoSeam) {
  engine::GameObject* buttons = engine().Find("TutorialButtons");
  ASSERT_TRUE(buttons);
  engine::Transform* found = buttons->transform().Find("TutorialPcButton");
  ASSERT_TRUE(found);
  engine::GameObject* button = found->gameObject();
  button->SetActive(true);
  GameTutorialManager& tutorial = *GameTutorialManager::instance;
  tutorial.tutorialOverlayPanel->color = {0, 0, 0, 0.6f};
  tutorial.UpdateHandPointTarget(engine::RectTransform::Of(*button), "Tap", true, true);
  Draw("tutorial_hand");

  const engine::Text* label = button->GetComponentInChildren<engine::Text>();
  const engine::Graphic* hand = tutorial.animHandObj->gameObject()->GetComponent<engine::Image>();
  Box labelInk{}, handBox{};
  for (const engine::UiDrawnItem& item : drawn_) {
    if (item.graphic == label) labelInk = Box::Of(item.bounds);
    if (item.graphic == hand) handBox = Box::Of(item.bounds);
  }
  ASSERT_GT(labelInk.x1, labelInk.x0) << "the label is drawn";
  ASSERT_GT(handBox.x1, handBox.x0) << "the hand is drawn";
  EXPECT_FALSE(handBox.Overlaps(labelInk)) << "the hand covers the label";

  // Along the hole's top and left edges no line is darker than both the dimmed world outside and
  // the button inside.
  const engine::Bitmap frame = renderer_->Capture();
  const engine::Rect hole = engine::RectTransform::Of(*button)->screenRect();
  const int top = frame.height - static_cast<int>(std::lround(hole.y + hole.height));
  const int left = static_cast<int>(std::lround(hole.x));
  auto light = [&](int x, int y) {
    const engine::Color c = frame.At(x, y);
    return c.r + c.g + c.b;
  };
  for (int x = left + 6; x < left + static_cast<int>(hole.width) - 6; x += 9)
    for (int y = top - 1; y <= top + 1; ++y)
      EXPECT_GE(light(x, y), std::min(light(x, top - 3), light(x, top + 3)) - 0.15f) << "a dark seam above the cut-out at " << x << ", " << y;
  for (int y = top + 6; y < top + static_cast<int>(hole.height) - 6; y += 9)
    for (int x = left - 1; x <= left + 1; ++x)
      EXPECT_GE(light(x, y), std::min(light(left - 3, y), light(left + 3, y)) - 0.15f) << "a dark seam left of the cut-out at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialGuidanceRenderTest, ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& test) { return std::to_string(test.param.width) + "x" + std::to_string(test.param.height); });

}  // namespace
