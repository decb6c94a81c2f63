// The UI model drawn offscreen: images, fills, the dimming overlay's hole, texts, world canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/localize_text.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/render/ui_presenter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dimming_overlay.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render/render_test.h"

namespace {

using engine::Color;
using engine::Vec2;

class UiPresenterTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip inside the base SetUp returns from that function alone, so this one has to stop as
    // well before it touches the engine.
    if (IsSkipped()) return;
    auto* camera = engine().CreateObject("Camera");
    // Tagged as the main camera, with a plain mid-grey background against which the tests' colours
    // stand out.
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>()->backgroundColor = kBackground;
    canvas_ = engine::RectTransform::Create("Canvas")->gameObject()->AddComponent<engine::Canvas>();
  }

  // An element with its rectangle given in pixels from the bottom-left corner of `parent`.
  engine::RectTransform* Element(const char* name, Vec2 position, Vec2 size, engine::Transform* parent = nullptr) {
    auto* rt = engine::RectTransform::Create(name, parent ? parent : canvas_->transform());
    // With anchors and pivot all at the parent's bottom-left corner, anchoredPosition is a plain
    // pixel offset and sizeDelta is the size itself, so tests can work out which pixels an element
    // covers.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
  }
  engine::Image* ImageAt(const char* name, Vec2 position, Vec2 size, Color color) {
    auto* image = Element(name, position, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    return image;
  }
  // The colour at a pixel counted from the bottom-left, as the UI counts.
  Color At(const engine::Bitmap& frame, int x, int y) const { return frame.At(x, kHeight - 1 - y); }

  // Mid-grey makes blending easy to predict: black at half opacity over 0.5 gives 0.25. It is also
  // far enough from white for the text tests to tell ink from background.
  static constexpr Color kBackground{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color kBlue{0, 0, 1, 1};
  engine::Canvas* canvas_ = nullptr;
};

TEST_F(UiPresenterTest, ImagesFillsAndTheDimmingOverlaysHole) {
  ImageAt("Panel", {20, 20}, {100, 50}, kBlue);
  // The bar spans x 150 to 250, so a fill of 0.5 ends at 200: the sample at 175 is red and the one
  // at 225 shows the background.
  auto* bar = ImageAt("Bar", {150, 20}, {100, 50}, {1, 0, 0, 1});
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->SetFillAmount(0.5f);
  // The overlay covers y 100 to 180 and the hole cuts out x 200 to 240, y 120 to 160. The sample
  // at (220, 140) is the hole's centre, while (100, 140) lies at the same height outside it.
  auto* dim = ImageAt("Dim", {0, 100}, {320, 80}, {0, 0, 0, 0.5f});
  auto* overlay = dim->gameObject()->AddComponent<engine::DimmingOverlay>();
  // The hole is a bare rectangle without an image, so it draws nothing itself.
  overlay->cutOut = Element("Hole", {200, 120}, {40, 40});
  Step(1);

  const engine::Bitmap frame = renderer_->Capture();
  EXPECT_TRUE(Near(At(frame, 70, 45), kBlue));
  EXPECT_TRUE(Near(At(frame, 10, 45), kBackground));
  EXPECT_TRUE(Near(At(frame, 175, 45), {1, 0, 0, 1})) << "the filled half of the bar";
  EXPECT_TRUE(Near(At(frame, 225, 45), kBackground)) << "the empty half";
  EXPECT_TRUE(Near(At(frame, 220, 140), kBackground)) << "the hole lets the scene show through";
  EXPECT_TRUE(Near(At(frame, 100, 140), {0.25f, 0.25f, 0.25f, 1})) << "dimmed around the hole";
}

TEST_F(UiPresenterTest, SpritesShowTheirTopRowAtTheTopAndTileFromTheTop) {
  // The checks below expect the first colour, red, in the upper half of the picture and the
  // second, blue, in the lower half.
  const std::string picture = WritePicture({1, 0, 0, 1}, {0, 0, 1, 1});
  ImageAt("Sign", {100, 40}, {100, 100}, {1, 1, 1, 1})->sprite = picture;
  // The floor spans y 40 to 72, two rows of 16-pixel tiles. The upper row is red from 64 to 72 and
  // blue from 56 to 64, and the next turns red again from 48 to 56, so heights 68, 60 and 52 read
  // red, blue, red.
  auto* floor = ImageAt("Floor", {10, 40}, {64, 32}, {1, 1, 1, 1});
  floor->sprite = picture;
  floor->type = engine::Image::Type::Tiled;  // 16 x 16 tiles
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  EXPECT_TRUE(Near(At(frame, 150, 130), {1, 0, 0, 1}, 0.1f));
  EXPECT_TRUE(Near(At(frame, 150, 50), {0, 0, 1, 1}, 0.1f));
  EXPECT_TRUE(Near(At(frame, 20, 68), {1, 0, 0, 1}, 0.1f)) << "the first row of tiles, top half";
  EXPECT_TRUE(Near(At(frame, 20, 60), {0, 0, 1, 1}, 0.1f));
  EXPECT_TRUE(Near(At(frame, 20, 52), {1, 0, 0, 1}, 0.1f)) << "the second row of tiles";
}

TEST_F(UiPresenterTest, TextIsDrawnInsideItsRectangleInItsColour) {
  auto* label = Element("Label", {20, 60}, {280, 60})->gameObject()->AddComponent<engine::Text>();
  // The bold tags are part of the string given to the label, so this also takes marked-up text
  // through drawing.
  label->text = "<b>HELLO</b> WORLD";
  label->fontSize = 40;
  label->color = {1, 1, 1, 1};
  label->alignment = engine::TextAnchor::MiddleCenter;
  Step(1);

  const engine::Bitmap frame = renderer_->Capture();
  int inside = 0, outside = 0;
  // Sorts each nearly white pixel of the whole frame into inside or outside. The sides are exact,
  // x 20 to 300, while top and bottom allow five pixels beyond the rectangle's 60 to 120.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (!Near(At(frame, x, y), {1, 1, 1, 1}, 0.2f)) continue;
      (x >= 20 && x < 300 && y >= 55 && y < 125 ? inside : outside)++;
    }
  // Ensures the words were drawn at all; an empty frame would also have nothing outside.
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

// A single word longer than its label (a longer word in another language) is drawn smaller to
// fit inside the label rather than over its button's edges.
TEST_F(UiPresenterTest, AWordWiderThanItsLabelShrinksToFit) {
  // The label spans x 100 to 220, and the checks below allow one pixel beyond either side. The
  // text is centred, so a word that did not shrink would stick out on both sides.
  auto* rect = Element("Label", {100, 100}, {120, 60});
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->fontSize = 28;
  label->color = {1, 1, 1, 1};
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->text = "HERRAMIENTAS";
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  // Both start at impossible values, so a frame without white pixels leaves right below left and
  // fails the assertion instead of passing as a fit.
  int left = kWidth, right = -1;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (Near(At(frame, x, y), {1, 1, 1, 1}, 0.25f)) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GT(right, left) << "the word is drawn";
  EXPECT_GE(left, 99);
  EXPECT_LE(right, 221);
}

// A right-to-left paragraph too wide for one line reads top line first: its first word is drawn
// on the top line exactly as that word alone would be, and the second word goes below.
TEST_F(UiPresenterTest, WrappedRightToLeftParagraphDrawsItsFirstWordsOnTheTopLine) {
  const std::string first = "مرحبا", second = "بالزوار";
  // Covers x 10 to 310 and y 20 to 170, so kTop is the label's upper edge and the top line's band
  // is the 28 rows from 142 to 169.
  auto* rect = Element("Label", {10, 20}, {300, 150});
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->fontSize = 28;
  label->color = {1, 1, 1, 1};
  label->alignment = engine::TextAnchor::UpperRight;
  auto* wrapper = rect->gameObject()->AddComponent<game::ArabicFix>();
  wrapper->ignoreSelectedLanguage = true;  // shaped whatever the current language
  constexpr int kTop = 170, kLine = 28;
  // Ink of the top line's band, and how wide all ink of the label is.
  struct Drawn {
    std::vector<bool> band;
    int inkWidth = 0;
  };
  // Shapes the words through the wrapper, draws them and reads the ink back. Pixels are visited in
  // a fixed order over a fixed area, so two equal bands mean the same ink in the same places.
  auto draw = [&](const std::string& words) {
    wrapper->FixText(words);
    Step(1);
    const engine::Bitmap frame = renderer_->Capture();
    Drawn drawn;
    int left = kWidth, right = -1;
    for (int y = 20; y < kTop; ++y)
      for (int x = 10; x < 310; ++x) {
        const bool ink = Near(At(frame, x, y), {1, 1, 1, 1}, 0.25f);
        // The scan area does not follow the label when it is narrowed later, so each band has 28
        // rows of 300 pixels and they can be compared directly.
        if (y >= kTop - kLine) drawn.band.push_back(ink);
        if (ink) left = std::min(left, x), right = std::max(right, x);
      }
    // Without any ink this comes out negative, which the check on firstAlone's width rejects.
    drawn.inkWidth = right - left + 1;
    return drawn;
  };
  const Drawn firstAlone = draw(first), secondAlone = draw(second);
  ASSERT_GT(firstAlone.inkWidth, 20);
  // If both words had the same band, matching the paragraph against the first would not show which
  // of them is on top.
  ASSERT_NE(firstAlone.band, secondAlone.band) << "the two words look different";
  // Room for either word but not for both.
  rect->sizeDelta = {static_cast<float>(std::max(firstAlone.inkWidth, secondAlone.inkWidth) + 8), 150};
  // Keeps the right edge at x 310 while the width shrinks. Right-aligned text then starts at the
  // same pixel as before, which the comparison with firstAlone relies on; a width of 98 puts the
  // left edge at 212.
  rect->anchoredPosition = {310 - rect->sizeDelta.get().x, 20};
  const Drawn paragraph = draw(first + " " + second);
  EXPECT_TRUE(paragraph.band == firstAlone.band) << "the top line holds the first word";
  EXPECT_FALSE(paragraph.band == secondAlone.band);
  EXPECT_TRUE(label->rightToLeft.get());

  wrapper->ignoreSelectedLanguage = false;  // no right-to-left language chosen: drawn as given
  // The same component must also switch the label back, after the paragraph above left it right to
  // left.
  wrapper->FixText("Hello");
  EXPECT_FALSE(label->rightToLeft.get());
}

TEST_F(UiPresenterTest, UnknownFontFallsBackToTheDefaultWithOneLogLine) {
  auto* label = Element("Label", {20, 60}, {280, 60})->gameObject()->AddComponent<engine::Text>();
  label->text = "Fallback";
  label->font = "fonts/Missing.ttf";
  label->fontSize = 40;
  // Capturing begins before the first step, so a message logged the first time the font is looked
  // up is caught.
  engine::LogCapture log;
  // Three steps and a capture follow with the same missing font, yet the count below must be
  // exactly one: the message may not repeat with each frame.
  Step(3);
  const engine::Bitmap frame = renderer_->Capture();
  int white = 0;
  // Counts white along a single row, at y 100, which crosses the label's rectangle of 60 to 120.
  // Each match adds 1.
  for (int x = 20; x < 300; ++x) white += Near(At(frame, x, 100), {1, 1, 1, 1}, 0.2f);
  EXPECT_GT(white, 5);
  EXPECT_EQ(log.Count("Font 'fonts/Missing.ttf' is not in assets/fonts"), 1);
}

TEST_F(UiPresenterTest, FocusedInputFieldShowsACaret) {
  auto* fieldRect = Element("Field", {40, 40}, {200, 40});
  // A child of the field at offset zero with the same size, so it covers the same pixels. Its text
  // is never set, so no letters can add white pixels.
  auto* label = Element("Label", {0, 0}, {200, 40}, fieldRect->transform())->gameObject()->AddComponent<engine::Text>();
  label->color = {1, 1, 1, 1};
  label->fontSize = 30;
  label->alignment = engine::TextAnchor::MiddleLeft;
  auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
  field->textComponent = label;
  // Looks at the leftmost 20 columns of the field, x 40 to 60, where a caret before left-aligned
  // empty text should stand.
  auto whitePixels = [&] {
    Step(1);
    const engine::Bitmap frame = renderer_->Capture();
    int white = 0;
    for (int y = 40; y < 80; ++y)
      for (int x = 40; x < 60; ++x) white += Near(At(frame, x, y), {1, 1, 1, 1}, 0.2f);
    return white;
  };
  // The count before focus must be zero, so that white found afterwards can be put down to the
  // caret.
  EXPECT_EQ(whitePixels(), 0);
  field->ActivateInputField();
  EXPECT_GT(whitePixels(), 10) << "a caret at the start of the empty field";
}

TEST_F(UiPresenterTest, WorldSpaceCanvasIsSeenThroughTheCamera) {
  auto* worldCanvas = engine::RectTransform::Create("Sign");
  // World units here, not pixels: the sign is 2 by 2 and stands 5 in front of the origin, where
  // the camera was left.
  worldCanvas->sizeDelta = {2, 2};
  worldCanvas->transform()->localPosition = {0, 0, 5};
  worldCanvas->gameObject()->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
  auto* face = engine::RectTransform::Create("Face", worldCanvas->transform());
  // Anchors at opposite corners with no size difference stretch the face over the whole sign.
  face->anchorMin = {0, 0};
  face->anchorMax = {1, 1};
  face->sizeDelta = {0, 0};
  face->gameObject()->AddComponent<engine::Image>()->color = kBlue;
  Step(1);

  const engine::Bitmap frame = renderer_->Capture();
  EXPECT_TRUE(Near(At(frame, 160, 90), kBlue)) << "the sign straight ahead";
  EXPECT_TRUE(Near(At(frame, 5, 5), kBackground));

  // A wall nearer than the sign, over its left half, hides that half.
  auto* wall = engine().CreateObject("Wall");
  // Two units wide and centred at x -1, the wall spans -2 to 0. Its right edge lies on the
  // camera's centre line, so it hides the sign at pixel 150 but not at 170.
  wall->transform().localPosition = {-1, 0, 3};
  auto* mesh = wall->AddComponent<engine::MeshRenderer>();
  mesh->shape = engine::MeshShape::Box;
  mesh->size = {2, 4, 0.1f};
  mesh->material.color = {1, 0, 0, 1};
  // Unlit, so that lighting does not alter the red the check expects.
  mesh->material.unlit = true;
  Step(1);
  const engine::Bitmap hidden = renderer_->Capture();
  EXPECT_TRUE(Near(At(hidden, 150, 90), {1, 0, 0, 1})) << "the wall, not the sign behind it";
  EXPECT_TRUE(Near(At(hidden, 170, 90), kBlue));
}

// Each change to what a canvas shows must reach the very next frame; a canvas left alone is
// replayed, not laid out again, and looks the same.
TEST_F(UiPresenterTest, AChangedCanvasIsDrawnAfreshAndAnUnchangedOneReplaysItsLastFrame) {
  auto* panel = ImageAt("Panel", {20, 20}, {100, 50}, kBlue);
  auto* label = Element("Label", {20, 100}, {280, 60})->gameObject()->AddComponent<engine::Text>();
  label->text = "HELLO";
  label->fontSize = 40;
  label->color = {1, 1, 1, 1};
  // Counts nearly white pixels in the whole frame. White comes from the label alone, so this
  // measures how much text is drawn.
  auto whitePixels = [&](const engine::Bitmap& frame) {
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) white += Near(At(frame, x, y), {1, 1, 1, 1}, 0.2f) ? 1 : 0;
    return white;
  };
  // The same count from a given column rightwards, used to tell that wrapped text has left the
  // area beyond the narrowed label.
  auto whiteFrom = [&](const engine::Bitmap& frame, int fromX) {
    int white = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = fromX; x < kWidth; ++x) white += Near(At(frame, x, y), {1, 1, 1, 1}, 0.2f) ? 1 : 0;
    return white;
  };
  Step(1);
  // Builds the canvas once before any change, so a build counted in the loop is due to the change
  // just applied.
  engine::Bitmap last = renderer_->Capture();

  // One step of the sequence: its name for failure messages, the change to make, and a test of the
  // frame drawn right after it.
  struct Change {
    const char* what;
    std::function<void()> apply;
    std::function<bool(const engine::Bitmap&)> shows;
  };
  // The order matters, as the changes add up and each test assumes the earlier ones. The panel
  // moves to x 180, so a fill of 0.25 ends at 205, where 190 is red and 260 is not. The lambdas
  // hold last by reference and therefore see the frame from just before their own change.
  const std::vector<Change> changes = {
      {"image colour", [&] { panel->color = {1, 0, 0, 1}; },
       [&](const engine::Bitmap& f) { return Near(At(f, 60, 40), {1, 0, 0, 1}) && whitePixels(f) == whitePixels(last); }},
      {"image moved", [&] { panel->rectTransform()->anchoredPosition = {180, 20}; },
       [&](const engine::Bitmap& f) { return Near(At(f, 60, 40), kBackground) && Near(At(f, 220, 40), {1, 0, 0, 1}); }},
      {"image fill", [&] { panel->type = engine::Image::Type::Filled; panel->fillMethod = engine::Image::FillMethod::Horizontal; panel->SetFillAmount(0.25f); },
       [&](const engine::Bitmap& f) { return Near(At(f, 190, 40), {1, 0, 0, 1}) && Near(At(f, 260, 40), kBackground); }},
      {"image disabled", [&] { panel->SetEnabled(false); }, [&](const engine::Bitmap& f) { return Near(At(f, 190, 40), kBackground); }},
      {"longer text", [&] { label->text = "HELLO HELLO"; }, [&](const engine::Bitmap& f) { return whitePixels(f) > whitePixels(last) + 50; }},
      {"smaller text", [&] { label->fontSize = 20; }, [&](const engine::Bitmap& f) { return whitePixels(f) < whitePixels(last) - 50; }},
      {"narrower text wraps", [&] { label->rectTransform()->sizeDelta = {100, 60}; },
       [&](const engine::Bitmap& f) { return whiteFrom(last, 125) > 0 && whiteFrom(f, 125) == 0 && whitePixels(f) > 50; }},
      {"text colour", [&] { label->color = {0, 0, 0, 1}; }, [&](const engine::Bitmap& f) { return whitePixels(f) == 0; }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    // Captured without a step in between, so the change has to be picked up by the drawing itself.
    const engine::Bitmap changed = renderer_->Capture();
    EXPECT_EQ(renderer_->uiDrawStats().canvasesBuilt, 1);
    EXPECT_TRUE(change.shows(changed));
    EXPECT_TRUE(changed.rgba != last.rgba) << "the change shows";
    // Nothing was altered since the previous capture, so the canvas must be reused, and its pixels
    // must match exactly.
    const engine::Bitmap again = renderer_->Capture();
    EXPECT_EQ(renderer_->uiDrawStats().canvasesBuilt, 0);
    EXPECT_EQ(renderer_->uiDrawStats().canvasesReused, 1);
    EXPECT_TRUE(again.rgba == changed.rgba) << "a replayed canvas looks as it was drawn";
    // Becomes the picture that the next change is compared with.
    last = again;
  }
}

}  // namespace
