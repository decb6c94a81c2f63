// UI hit testing and touch dispatch: buttons, stacking, canvas groups, masks, the dimming
// overlay's cut-out, scroll views and the other controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_loader.h"
#include "engine/core/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "support/ui_test.h"

using engine::Vec2;
using testing_support::EngineTest;
using testing_support::UiTest;

namespace {

// Adds a click-counting button to the UI fixture and keeps the subscriptions as members, so the
// handlers stay attached through the whole test body.
class UiHitTest : public UiTest {
 protected:
  // A button with an image at (x, y) of size 200 x 80 that counts its clicks.
  engine::Button* CountingButton(const std::string& name, Vec2 at, int& clicks, engine::Transform* parent = nullptr) {
    // The handler captures the counter by reference, so the caller's int must outlive the last
    // frame that is stepped. The Image gives the button something for a touch to land on; an
    // element without a graphic lets touches pass.
    engine::RectTransform* rt = Element(name, at, {200, 80}, parent);
    rt->gameObject()->AddComponent<engine::Image>();
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    subscriptions.push_back(button->onClick.Subscribe([&clicks] { ++clicks; }));
    return button;
  }
  std::vector<engine::Subscription> subscriptions;
};

// Records the pointer events it receives, as the game view's touch area does.
class PointerRecorder : public engine::Behaviour,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::DragHandler {
 public:
  // Each entry is the event's kind and its pointer id, such as "down 0", so one comparison of the
  // vector checks the order, the count and the owner of the events.
  std::vector<std::string> events;
  void OnPointerDown(const engine::PointerEventData& e) override { events.push_back("down " + std::to_string(e.pointerId)); }
  void OnPointerUp(const engine::PointerEventData& e) override { events.push_back("up " + std::to_string(e.pointerId)); }
  void OnDrag(const engine::PointerEventData& e) override { events.push_back("drag " + std::to_string(e.pointerId)); }
};

}  // namespace

// The button covers x 100 to 300 and y 100 to 180, so (150, 120) is on it and (350, 120) is 50 to
// its right.
TEST_F(UiHitTest, TouchOnAButtonClicksItOnceAndOnlyWhenReleasedOverIt) {
  int clicks = 0;
  CountingButton("Play", {100, 100}, clicks);
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
  Tap({350, 120});  // beside it
  EXPECT_EQ(clicks, 1);
  // The shared id 7 makes the three phases one touch, and a step after each puts press, move and
  // release in separate frames. The press is on the button and the release at (600, 500) is not,
  // so the count must stay at 1.
  input().InjectTouch(7, engine::TouchPhase::Began, {150, 120});
  Step();
  input().InjectTouch(7, engine::TouchPhase::Moved, {600, 500});
  Step();
  input().InjectTouch(7, engine::TouchPhase::Ended, {600, 500});
  Step();
  EXPECT_EQ(clicks, 1) << "released elsewhere";
}

TEST_F(UiHitTest, DownAndUpInOneFrameStillClick) {
  int clicks = 0;
  CountingButton("Play", {100, 100}, clicks);
  // Both phases are queued before any step, so a system that kept just the latest phase of a touch
  // would lose the press and with it the click.
  input().InjectTouch(3, engine::TouchPhase::Began, {150, 120});
  input().InjectTouch(3, engine::TouchPhase::Ended, {150, 120});
  Step(2);
  EXPECT_EQ(clicks, 1);
}

// Lower covers x 100 to 300 and Upper 150 to 350, so the tap at x 200 falls on both. Upper was
// made later and must take it alone.
TEST_F(UiHitTest, TheLaterSiblingAndTheHigherCanvasAreOnTop) {
  int lower = 0, upper = 0, other = 0;
  CountingButton("Lower", {100, 100}, lower);
  CountingButton("Upper", {150, 100}, upper);
  Tap({200, 120});
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);

  // A second root canvas with a sorting order of its own. Its button lies over the same spot, so
  // the tap must go to it and leave the count of Upper at 1.
  engine::RectTransform* root = engine::RectTransform::Create("Popup");
  root->gameObject()->AddComponent<engine::Canvas>()->sortingOrder = 5;
  CountingButton("Other", {100, 100}, other, root->transform());
  Tap({200, 120});
  EXPECT_EQ(other, 1);
  EXPECT_EQ(upper, 1);
}

// The two buttons share one rectangle and Above is the later sibling. Each step changes one way of
// refusing a touch, and the counts tell whether the touch was swallowed by Above or went on to
// Below.
TEST_F(UiHitTest, CanvasGroupsAndInteractableGateTouches) {
  int below = 0, above = 0;
  CountingButton("Below", {100, 100}, below);
  engine::Button* top = CountingButton("Above", {100, 100}, above);
  auto* group = top->gameObject()->AddComponent<engine::CanvasGroup>();

  group->interactable = false;  // still catches the touch, but refuses it
  Tap({150, 120});
  // A sum of zero says two things at once: Above refused the click, and it did not hand the touch
  // down to Below.
  EXPECT_EQ(above + below, 0);
  EXPECT_FALSE(top->IsInteractable());

  group->blocksRaycasts = false;  // now the touch falls through
  Tap({150, 120});
  EXPECT_EQ(below, 1);

  // With the group open again, the button's own flag does the refusing. It still catches the
  // touch, so the total stays at the 1 counted before.
  group->interactable = group->blocksRaycasts = true;
  top->interactable = false;
  Tap({150, 120});
  EXPECT_EQ(above + below, 1);
  top->interactable = true;
  // An inactive object catches nothing, whatever its flags say, so this tap reaches Below and
  // takes its count from 1 to 2.
  top->gameObject()->SetActive(false);
  Tap({150, 120});
  EXPECT_EQ(below, 2);
}

// The row's position is relative to the view, so it covers x 250 to 450 and y 50 to 130, while the
// view starts at y 100. The tap at y 70 is on the row but below the view, and the one at y 110 is
// inside both.
TEST_F(UiHitTest, AMaskClipsTouchesOfItsChildren) {
  engine::RectTransform* view = Element("View", {100, 100}, {200, 200});
  view->gameObject()->AddComponent<engine::Mask>();
  int clicks = 0;
  CountingButton("Row", {150, -50}, clicks, view->transform());  // half below the view
  Tap({280, 70});  // on the row, outside the mask
  EXPECT_EQ(clicks, 0);
  Tap({280, 110});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, TheDimmingOverlayLetsTouchesThroughOnlyItsCutOut) {
  int target = 0, elsewhere = 0;
  engine::Button* button = CountingButton("Target", {100, 100}, target);
  CountingButton("Elsewhere", {600, 100}, elsewhere);
  // The cut-out covers the target exactly, as the tutorial places it.
  engine::RectTransform* hole = Element("CutOut", {100, 100}, {200, 80});
  hole->gameObject()->AddComponent<engine::Image>();
  // Made last and as large as the screen, the overlay lies above both buttons and the cut-out, so
  // whatever gets through does so by way of the hole.
  engine::RectTransform* overlayRect = Element("Overlay", {0, 0}, {1280, 720});
  overlayRect->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
  auto* overlay = overlayRect->gameObject()->AddComponent<engine::DimmingOverlay>();
  overlay->cutOut = hole;

  Tap({650, 120});
  Tap({150, 120});
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(target, 1);
  // The cut-out has an Image and lies above the button in sibling order, yet the raycast must
  // answer the button: the hole itself may not catch the touch.
  EXPECT_EQ(ui().Raycast({150, 120}), button->gameObject());

  float dimmed = 0;
  // Adding up areas works because a gap or an overlap between the rectangles would change the sum:
  // 921600 for the screen less 16000 for the hole is 905600.
  for (const engine::Rect& r : overlay->DimScreenRects()) dimmed += r.width * r.height;
  EXPECT_FLOAT_EQ(dimmed, 1280.0f * 720 - 200 * 80);
  for (const engine::UiDrawItem& item : ui().DrawList(*canvas_))
    EXPECT_NE(item.graphic->gameObject(), hole->gameObject()) << "the cut-out only shapes the hole";

  hole->gameObject()->SetActive(false);  // no hole: everything is blocked
  Tap({150, 120});
  EXPECT_EQ(target, 1);
}

// The view is 200 high and its content 500, which leaves 300 to scroll. The normalized position
// runs from 1 at the top of the content down to 0 at its end.
TEST_F(UiHitTest, DraggingAScrollViewScrollsItAndCancelsTheClick) {
  engine::RectTransform* view = Element("View", {100, 100}, {300, 200});
  view->gameObject()->AddComponent<engine::Image>();
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  engine::RectTransform* content = Element("Content", {0, 0}, {300, 500}, view->transform());
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};  // top-left, hanging down
  scroll->content = content;
  scroll->horizontal = false;
  int clicks = 0;
  // Anchored like the content, the row hangs 100 below the content's top at y 300, so it covers y
  // 120 to 200 and the drag below starts on it.
  engine::RectTransform* row = CountingButton("Row", {0, -100}, clicks, content->transform())->rectTransform();
  row->anchorMin = row->anchorMax = row->pivot = {0, 1};
  ASSERT_EQ(ui().Raycast({150, 150}), row->gameObject());
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

  // The row moves up with the finger and covers y 220 to 300 at the end, so the release at y 250
  // is over the button again. It is the drag that cancels the click, not a release elsewhere.
  Drag({150, 150}, {150, 250});  // finger up: content moves up by 100
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition[1], 100);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.0f / 300, 1e-4);

  // The row has left y 150, so this drag starts on the view's own Image. Another 750 on top of the
  // 100 already scrolled would pass the limit of 300, where the content must stop.
  Drag({150, 150}, {150, 900});  // far past the end: clamped
  EXPECT_FLOAT_EQ(content->anchoredPosition[1], 300);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(UiHitTest, TheMouseWheelScrollsTheViewUnderThePointerANotchAtATime) {
  engine::RectTransform* view = Element("View", {100, 100}, {300, 200});
  view->gameObject()->AddComponent<engine::Image>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  engine::RectTransform* content = Element("Content", {0, 0}, {300, 500}, view->transform());
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  scroll->content = content;
  scroll->horizontal = false;
  // The pointer is moved in the same frame as the wheel, since its position decides which view
  // scrolls.
  auto wheel = [&](engine::Vec2 at, float notches) {
    input().InjectMouseMove(at);
    input().InjectScroll({0, notches});
    Step();
  };
  wheel({150, 150}, -2);  // toward the user: on down the list
  EXPECT_FLOAT_EQ(content->anchoredPosition[1], 2 * scroll->scrollSensitivity);
  wheel({700, 500}, -2);  // not over the view
  EXPECT_FLOAT_EQ(content->anchoredPosition[1], 2 * scroll->scrollSensitivity);
  // Ten notches back against the two scrolled so far would leave the content eight notches above
  // its top, so the offset must stop at 0.
  wheel({150, 150}, 10);  // away, past the top: clamped
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition[1], 0);
}

TEST_F(UiHitTest, PointerHandlersGetDownDragAndUpOfTheirOwnTouch) {
  engine::RectTransform* area = Element("TouchArea", {0, 0}, {1280, 720});
  // Fully transparent, yet it must still catch the touch: hit testing may not depend on the
  // colour's alpha.
  area->gameObject()->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  auto* recorder = area->gameObject()->AddComponent<PointerRecorder>();
  auto* second = area->gameObject()->AddComponent<PointerRecorder>();  // both handlers on one object hear it
  Drag({100, 100}, {300, 100}, 2, 5);
  // The exact list also rules out a lost release and any event delivered twice.
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"down 0", "drag 0", "drag 0", "up 0"}));
  EXPECT_EQ(second->events, recorder->events);
}

TEST_F(UiHitTest, TogglesSlidersAndDropdownsAnswerTouches) {
  auto* toggle = ElementWith<engine::Toggle>("Toggle", {0, 0}, {50, 50});
  toggle->gameObject()->AddComponent<engine::Image>();
  std::vector<bool> toggled;
  auto watchToggle = toggle->onValueChanged.Subscribe([&](bool on) { toggled.push_back(on); });
  Tap({25, 25});
  Tap({25, 25});
  // A new toggle starts switched on, so the first tap reports false and the second true.
  EXPECT_EQ(toggled, (std::vector<bool>{false, true}));

  auto* slider = ElementWith<engine::Slider>("Slider", {100, 0}, {200, 40});
  slider->gameObject()->AddComponent<engine::Image>();
  slider->minValue = 1;
  slider->maxValue = 20;
  slider->wholeNumbers = true;
  // The slider covers x 100 to 300, so x 200 is half way: 1 + 0.5 * 19 = 10.5, which whole numbers
  // must round up to 11.
  Tap({200, 20});  // the middle
  EXPECT_FLOAT_EQ(slider->value(), 11);

  auto* dropdown = ElementWith<engine::Dropdown>("Languages", {500, 400}, {200, 40});
  dropdown->gameObject()->AddComponent<engine::Image>();
  auto* caption = ElementWith<engine::Text>("Caption", {0, 0}, {200, 40}, dropdown->transform());
  dropdown->captionText = caption;
  dropdown->AddOptions({"English", "Español", "العربية"});
  int chosen = -1;
  auto watchDropdown = dropdown->onValueChanged.Subscribe([&](int v) { chosen = v; });
  // The caption covers the whole control, and the tap must open the list all the same.
  Tap({600, 420});
  ASSERT_TRUE(dropdown->expanded());
  EXPECT_EQ(ui().ExpandedDropdown(), dropdown);
  // The rows hang below the control's lower edge at y 400, each as high as the control: 360 to
  // 400, 320 to 360, then 280 to 320. The tap at y 300 is therefore on index 2.
  Tap({600, 300});  // the third row below it
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(chosen, 2);
  EXPECT_EQ(caption->text, "العربية");
  Tap({600, 420});
  Tap({50, 700});  // outside the list: closes it without a change
  EXPECT_FALSE(dropdown->expanded());
  EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(UiHitTest, AToggleGroupKeepsExactlyOneOn) {
  auto* group = Element("Qualities", {0, 0}, {300, 50})->gameObject()->AddComponent<engine::ToggleGroup>();
  std::vector<engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    auto* t = ElementWith<engine::Toggle>("Q" + std::to_string(i), {static_cast<float>(i) * 100.0f, 0}, {100, 50}, group->transform());
    t->gameObject()->AddComponent<engine::Image>();
    // Toggles start switched on, so the state is set before the group is assigned: the group then
    // begins with just the first one on, and no change is reported.
    t->SetIsOnWithoutNotify(i == 0);
    t->group = group;
    toggles.push_back(t);
  }
  Tap({250, 25});  // the third
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[2]}));
  Tap({250, 25});  // tapping the one that is on keeps it on
  EXPECT_TRUE(toggles[2]->isOn());
  toggles[1]->Press();  // the group mechanism itself: Press() is where every tap on a toggle ends
  EXPECT_EQ(group->ActiveToggles(), (std::vector<engine::Toggle*>{toggles[1]}));
  // With switching off allowed, a tap on the second toggle, the one that is on, may leave the
  // group with none.
  group->allowSwitchOff = true;
  Tap({150, 25});
  EXPECT_TRUE(group->ActiveToggles().empty());
}

TEST_F(UiHitTest, TheDrawListCarriesOrderOpacityClippingAndControlState) {
  engine::RectTransform* panel = Element("Panel", {0, 0}, {400, 400});
  panel->gameObject()->AddComponent<engine::Image>();
  panel->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  panel->gameObject()->AddComponent<engine::Mask>()->showMaskGraphic = false;
  int clicks = 0;
  engine::Button* button = CountingButton("Ok", {50, 50}, clicks, panel->transform());
  auto* label = ElementWith<engine::Text>("Label", {0, 0}, {200, 80}, button->transform());

  // The list runs in drawing order, parents before children, so the button's image comes before
  // its label. The panel itself is absent because its mask hides the graphic while still clipping
  // what is below it.
  std::vector<engine::UiDrawItem> items = ui().DrawList(*canvas_);
  ASSERT_EQ(items.size(), 2u) << "the mask's own graphic is hidden";
  EXPECT_EQ(items[0].graphic, button->TintedGraphic());
  EXPECT_EQ(items[1].graphic, label);
  // The button sets no opacity of its own; the 0.5 comes down from the panel's group.
  EXPECT_FLOAT_EQ(items[0].alpha, 0.5f);
  EXPECT_TRUE(items[1].clipped);
  EXPECT_EQ(items[1].clip, (engine::Rect{0, 0, 400, 400}));
  EXPECT_EQ(items[0].tint, button->colors.normalColor);

  // The touch is held across the check, as the pressed colour lasts while the finger is down. The
  // list is asked for again each time because the earlier one is a copy.
  input().InjectTouch(1, engine::TouchPhase::Began, {100, 100});
  Step();
  EXPECT_EQ(ui().DrawList(*canvas_)[0].tint, button->colors.pressedColor);
  input().InjectTouch(1, engine::TouchPhase::Ended, {100, 100});
  Step();
  // No step follows, so the disabled colour must come from the flag as it is when the list is
  // built.
  button->interactable = false;
  EXPECT_EQ(ui().DrawList(*canvas_)[0].tint, button->colors.disabledColor);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiHitTest, ControlsAuthoredInASceneFileWork) {
  const char* scene = R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" },
                                        { "type": "Canvas", "referenceResolution": [640, 360] } ],
      "children": [
        { "name": "Menu", "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            { "type": "VerticalLayoutGroup", "spacing": 10, "padding": { "top": 20 }, "childAlignment": 1 } ],
          "children": [
            { "name": "Play", "components": [
                { "type": "RectTransform", "sizeDelta": [200, 50] },
                { "type": "Image", "color": [0.2, 0.6, 0.2, 1], "sprite": "ui/button.png" },
                { "type": "Button" } ],
              "children": [ { "name": "Label", "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                  { "type": "Text", "text": "<b>Play</b>", "fontSize": 24, "alignment": 4 } ] } ] } ] } ] } ] })";
  std::string error;
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "menu.json", scene, error)) << error;
  // The column places its children during a frame, so one must pass before the button's rectangle
  // is read.
  Step();
  auto* play = engine().Find("Play")->GetComponent<engine::Button>();
  ASSERT_NE(play, nullptr);
  // 1280 x 720 against 640 x 360: two pixels per unit; the column is centred with 20 units on top.
  EXPECT_EQ(play->rectTransform()->screenRect(), (engine::Rect{440, 720 - 40 - 100, 400, 100}));
  int clicks = 0;
  auto watchClicks = play->onClick.Subscribe([&] { ++clicks; });
  Tap({640, 600});
  EXPECT_EQ(clicks, 1);
  engine::ScriptRunner script;  // and a script's "press Play"
  ASSERT_TRUE(script.Parse("press Play\n"));
  engine::ScriptRunner::Status status = engine::ScriptRunner::Status::Running;
  // Ten frames at most, so a script that never finishes fails the test and does not hang it. The
  // step in the loop header also runs after the tick that reports Done, which gives the press a
  // frame to take effect.
  for (int frame = 0; frame < 10 && status == engine::ScriptRunner::Status::Running; ++frame, Step())
    status = script.Tick(engine());
  EXPECT_EQ(status, engine::ScriptRunner::Status::Done) << script.error();
  EXPECT_EQ(clicks, 2);
  auto* label = engine().Find("Label")->GetComponent<engine::Text>();
  ASSERT_EQ(label->Runs().size(), 1u);
  EXPECT_TRUE(label->Runs()[0].bold);
  // The tags are taken out of the text and survive as the run's bold flag.
  EXPECT_EQ(label->Runs()[0].text, "Play");
}

// Also: a canvas needs no RectTransform of its own.
TEST_F(EngineTest, AScenesFirstCanvasBringsTheUiSystemWithIt) {
  // Built on the plain engine fixture, so the UI system has to come from loading the canvas, which
  // here has no RectTransform.
  const char* scene = R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Ok", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
            "sizeDelta": [100, 100] },
          { "type": "Image" }, { "type": "Button" } ] } ] } ] })";
  std::string error;
  ASSERT_TRUE(engine::BuildSceneFromJson(engine(), "popup.json", scene, error)) << error;
  ASSERT_NE(engine().GetSubsystem<engine::UiSystem>(), nullptr);
  int clicks = 0;
  auto watchClicks = engine().Find("Ok")->GetComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
  auto& input = engine::InputSystem::Of(engine());
  // The button sits in the bottom-left corner, so (50, 50) is on it.
  input.InjectTouch(1, engine::TouchPhase::Began, {50, 50});
  input.InjectTouch(1, engine::TouchPhase::Ended, {50, 50});
  Step(2);
  EXPECT_EQ(clicks, 1);
}

// What changed between frames (an element shown above a button in a column) is laid out before
// the next frame's touches look for their target.
TEST_F(UiHitTest, ATouchAfterAnElementWasShownBetweenFramesFindsWhereTheColumnNowPutsItsButton) {
  auto* column = ElementWith<engine::VerticalLayoutGroup>("Column", {0, 0}, {300, 400});
  // Spare height is not shared out among the children, so each keeps its 80 and they pack from the
  // top.
  column->childForceExpandHeight = false;
  engine::RectTransform* shown = Element("Shown", {0, 0}, {200, 80}, column->transform());
  shown->gameObject()->SetActive(false);
  int clicks = 0;
  CountingButton("Below", {0, 0}, clicks, column->transform());
  Step();  // the button tops the column: 320 to 400 up the canvas
  // No step between this and the tap: the new layout must be ready when the touch looks for its
  // target. The shown element takes y 320 to 400 and pushes the button to 240 to 320, where the
  // old layout had nothing at y 280.
  shown->gameObject()->SetActive(true);
  Tap({100, 280});  // where the button goes once the shown element takes the top
  EXPECT_EQ(clicks, 1);
  // This is where the button was before, so a click here would mean the touch was tested against
  // the old layout.
  Tap({100, 360});  // the shown element, which catches nothing
  EXPECT_EQ(clicks, 1);
}
