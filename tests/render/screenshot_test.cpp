// Offscreen drawing: a small scene rendered without a display shows the expected colours.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/camera.h"
#include "engine/core/files.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_shape.h"
#include "engine/graphics/quality_settings.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "render/render_test.h"

namespace {

using engine::Color;
using engine::Vec3;

// Builds small scenes in the hidden 320 x 180 window, steps the engine, and compares pixels, or
// the draw statistics, with values worked out from the scene. The tests share one frame of
// reference: the camera stands at height 1 and z -5 looking along +z, so an object at {0, 1, 0} is
// centred in the frame, five units away. Helpers place meshes and signs, then reduce a captured
// frame to a count or a list of columns. A scene is stepped once after it is built, before its
// first capture. Bitmap rows count from the top.
class OffscreenRenderTest : public testing_support::RenderTest {
 protected:
  // Most tests pass `unlit` as true, so the expected pixel is the material's own colour and can be
  // compared directly; only the lighting test turns shading on.
  engine::MeshRenderer* AddMesh(const char* name, engine::MeshShape shape, Vec3 position, Color color, bool unlit) {
    auto* o = engine().CreateObject(name);
    o->transform().localPosition = position;
    auto* m = o->AddComponent<engine::MeshRenderer>();
    m->shape = shape;
    m->material.color = color;
    m->material.unlit = unlit;
    return m;
  }
  void AddCamera() {
    auto* o = engine().CreateObject("Camera");
    o->tag = "MainCamera";
    // No rotation is set, so the view is level. Points at height 1 fall on the middle row, and
    // upright edges stay upright in the frame, which the tests that sample only row 90 rely on.
    o->transform().localPosition = {0, 1, -5};
    auto* c = o->AddComponent<engine::Camera>();
    c->backgroundColor = kSky;
  }

  // Pixels near `c` along a row of `frame`, counted from the top.
  static int CountAcross(const engine::Bitmap& frame, int row, Color c) {
    int n = 0;
    // Near gives a bool, so each matching pixel adds 1. Its default tolerance of 0.06 per channel
    // absorbs rounding but keeps the palette's colours apart.
    for (int x = 0; x < frame.width; ++x) n += Near(frame.At(x, row), c);
    return n;
  }
  // Row 90 of 180 is level with the camera, so it cuts through the middle of a box at height 1 and
  // meets its rim on the left and on the right. Each call captures afresh, so a change made since
  // the last call is seen.
  int YellowAcrossMiddle() { return CountAcross(renderer_->Capture(), 90, {1, 1, 0, 1}); }

  // A dark board standing 5 units ahead, 2.4 wide, with a white label on its face towards the camera.
  engine::TextMesh* AddSign(const char* text) {
    engine::MeshRenderer* board = AddMesh("Board", engine::MeshShape::Box, {0, 1, 0}, kBoard, true);
    // The depth of 0.05 puts the near face at z -0.025. The label's local z of -0.05 therefore
    // leaves it 0.025 in front of the board, and as a child it turns with the board.
    board->size = {2.4f, 0.8f, 0.05f};
    auto* label = engine().CreateObject("Label");
    label->transform().SetParent(board->transform(), false);
    label->transform().localPosition = {0, 0, -0.05f};
    auto* mesh = label->AddComponent<engine::TextMesh>();
    mesh->text = text;
    mesh->characterSize = 0.6f;
    return mesh;
  }
  // Columns of `frame` holding white (the label's letters).
  static std::vector<int> WhiteColumns(const engine::Bitmap& frame) {
    // Each column is added at most once, from left to right. So front() is the leftmost lettered
    // column, back() the rightmost, and size() counts columns, not pixels.
    std::vector<int> columns;
    for (int x = 0; x < frame.width; ++x)
      for (int y = 0; y < frame.height; ++y)
        if (Near(frame.At(x, y), kWhite, 0.2f)) {
          columns.push_back(x);
          break;
        }
    return columns;
  }

  // Used both as the camera's background and in the blending sums below, so changing it moves
  // those expected colours too.
  static constexpr Color kSky{0.2f, 0.4f, 0.8f, 1};
  static constexpr Color kBoard{0.1f, 0.1f, 0.3f, 1};
  static constexpr Color kWhite{1, 1, 1, 1};
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kGreen{0, 1, 0, 1};
};

// Fixes the orientation of a captured frame: row 5 must be sky and row 175 floor, so a picture
// returned upside down fails.
TEST_F(OffscreenRenderTest, SceneShowsItsColoursAtKnownPixels) {
  AddCamera();
  AddMesh("Box", engine::MeshShape::Box, {0, 1, 0}, kRed, true);
  AddMesh("Floor", engine::MeshShape::Plane, {0, -0.5f, 0}, kGreen, true);
  Step(1);

  const engine::Bitmap frame = renderer_->Capture();
  ASSERT_EQ(frame.width, 320);
  ASSERT_EQ(frame.height, 180);
  EXPECT_TRUE(Near(frame.At(160, 90), kRed)) << "the box straight ahead fills the centre";
  EXPECT_TRUE(Near(frame.At(5, 5), kSky)) << "the sky's colour above";
  EXPECT_TRUE(Near(frame.At(5, 175), kGreen)) << "the floor below";
}

// Three boxes of one shape differ only in place and colour. If drawing them together mixed up
// their per-object data, a box would show its neighbour's colour or stand in the wrong spot.
TEST_F(OffscreenRenderTest, RepeatedShapesDrawnTogetherKeepTheirOwnPlacesAndColours) {
  AddCamera();
  const Color kBlue{0, 0, 1, 1};
  const struct {
    Vec3 position;
    Color color;
  } boxes[] = {{{-1.5f, 1, 0}, kRed}, {{0, 1, 0}, kGreen}, {{1.5f, 1, 0}, kBlue}};
  for (const auto& box : boxes) AddMesh("Box", engine::MeshShape::Box, box.position, box.color, true);
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  for (const auto& box : boxes) {
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(box.position);
    // WorldToScreenPoint measures y upwards from the bottom while At counts rows downwards, hence
    // the flip: in a frame 180 high, a y of 90 becomes row 89.
    EXPECT_TRUE(Near(frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y)), box.color))
        << "the box at x " << box.position.x;
  }
}

// The floor's centre is at z -20, fifteen units behind the camera. Culling has to weigh the mesh's
// whole scaled extent, since a test of its centre alone would drop it.
TEST_F(OffscreenRenderTest, AMeshCentredOutOfViewStillDrawsWhatReachesIntoIt) {
  AddCamera();
  // A long floor whose middle lies behind the camera: only its far end is in view.
  auto* floor = AddMesh("Floor", engine::MeshShape::Plane, {0, -0.5f, -20}, kGreen, true);
  floor->transform()->localScale = {1, 1, 5.2f};
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  EXPECT_TRUE(Near(frame.At(160, 175), kGreen)) << "the floor's near part below the view";
  EXPECT_TRUE(Near(frame.At(5, 5), kSky));
}

TEST_F(OffscreenRenderTest, LightShadesFacesByTheirAngle) {
  AddCamera();
  auto* sun = engine().CreateObject("Sun");
  sun->transform().SetEulerAngles({0, 0, 0});  // shining straight along +z, onto the box's near face
  sun->AddComponent<engine::Light>()->ambientColor = {0.2f, 0.2f, 0.2f, 1};
  // White and lit, so the red channel alone tells how much light a face gets.
  auto* box = AddMesh("Box", engine::MeshShape::Box, {0, 1, 0}, {1, 1, 1, 1}, false);
  box->transform()->SetEulerAngles({0, 30, 0});
  Step(1);

  const engine::Bitmap frame = renderer_->Capture();
  // The box turned 30 degrees shows its near face lit at cos 30 and a side face barely lit.
  float brightest = 0, darkest = 1;
  for (int x = 110; x < 210; ++x) {
    const Color c = frame.At(x, 90);
    // The range is wider than the box, and the sky's red of 0.2 would otherwise be taken as the
    // darkest face.
    if (Near(c, kSky)) continue;
    brightest = std::max(brightest, c.r);
    darkest = std::min(darkest, c.r);
  }
  // Ambient plus cos 30 is 0.2 + 0.866 = 1.066. The tolerance of 0.1 accepts anything from 0.966,
  // so a channel that stops at 1 passes.
  EXPECT_NEAR(brightest, 0.2f + 0.866f, 0.1f);
  // The visible side face is turned 60 degrees from the light, giving 0.2 + 0.5 = 0.7, just under
  // this limit.
  EXPECT_LT(darkest, 0.75f);
}

TEST_F(OffscreenRenderTest, OutlineRimsItsObject) {
  AddCamera();
  auto* box = AddMesh("Box", engine::MeshShape::Box, {0, 1, 0}, kRed, true);
  auto* outline = box->gameObject()->AddComponent<engine::Outline>();
  outline->outlineColor = {1, 1, 0, 1};
  outline->outlineWidth = 0.1f;
  Step(1);
  EXPECT_GE(YellowAcrossMiddle(), 4) << "a rim on both sides";
  outline->SetEnabled(false);
  // There is no Step between switching the outline off and this capture, so the capture itself
  // must draw the current state.
  EXPECT_EQ(YellowAcrossMiddle(), 0);
}

TEST_F(OffscreenRenderTest, AnOutlineRimsTheMeshesBelowItUnlessANearerOneIsOff) {
  AddCamera();
  auto* parent = engine().CreateObject("Counter");
  auto* outline = parent->AddComponent<engine::Outline>();
  outline->outlineColor = {1, 1, 0, 1};
  outline->outlineWidth = 0.1f;
  auto* box = AddMesh("Desk", engine::MeshShape::Box, {0, 1, 0}, kRed, true);
  // The parent sits at the origin and the box keeps its local position, so it stays centred on the
  // row that is counted.
  box->transform()->SetParent(&parent->transform(), false);
  Step(1);
  EXPECT_GE(YellowAcrossMiddle(), 4) << "the parent's outline rims its child";
  // The nearest Outline going up from the mesh decides, even when disabled. Skipping disabled ones
  // would find the parent's again and the yellow rim would remain.
  box->gameObject()->AddComponent<engine::Outline>()->SetEnabled(false);
  EXPECT_EQ(YellowAcrossMiddle(), 0) << "the child's own outline, switched off, is the one that counts";
}

TEST_F(OffscreenRenderTest, RimsAndSeeThroughMeshesDrawnTogetherKeepTheirOwnColoursAndOrder) {
  AddCamera();
  const Color kYellow{1, 1, 0, 1}, kMagenta{1, 0, 1, 1};
  // Two boxes of the same shape and colour with different rims: if the rims shared one colour when
  // drawn together, one of the two counts below would be 0.
  for (const auto& [x, rim] : {std::pair{-1.2f, kYellow}, std::pair{1.2f, kMagenta}}) {
    auto* outline = AddMesh("Box", engine::MeshShape::Box, {x, 0, 0}, kGreen, true)->gameObject()->AddComponent<engine::Outline>();
    outline->outlineColor = rim;
    outline->outlineWidth = 0.1f;
  }
  // Half see-through: the one added later is blended over the earlier one wherever they overlap.
  AddMesh("Glass", engine::MeshShape::Box, {0, 2.6f, 0}, {1, 0, 0, 0.5f}, true);
  AddMesh("Glass", engine::MeshShape::Box, {0, 2.6f, -0.5f}, {0, 0, 1, 0.5f}, true);
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  // Turns a world height at x 0, z 0 into a bitmap row and counts the colour along it, so the
  // expected rows follow the camera instead of being fixed numbers.
  auto across = [&](float y, Color c) {
    return CountAcross(frame, frame.height - 1 - static_cast<int>(engine::Camera::main()->WorldToScreenPoint({0, y, 0}).y), c);
  };
  EXPECT_GE(across(0, kYellow), 4) << "the left box's own rim";
  EXPECT_GE(across(0, kMagenta), 4) << "the right box's own rim";
  // Red over the sky, then blue over that.
  const Color redOverSky{0.5f + 0.5f * kSky.r, 0.5f * kSky.g, 0.5f * kSky.b, 1};
  // With the sky at (0.2, 0.4, 0.8), red over it gives (0.6, 0.2, 0.4) and blue over that gives
  // (0.3, 0.1, 0.7). The reverse order would end at (0.55, 0.1, 0.45), far outside Near's
  // tolerance, so the count also proves the order.
  const Color blueOverThat{0.5f * redOverSky.r, 0.5f * redOverSky.g, 0.5f + 0.5f * redOverSky.b, 1};
  EXPECT_GE(across(2.6f, blueOverThat), 4);
}

TEST_F(OffscreenRenderTest, TexturesShowTheirTopRowAtTheTop) {
  AddCamera();
  auto* sign = AddMesh("Sign", engine::MeshShape::Quad, {0, 1, -3}, {1, 1, 1, 1}, true);
  // WritePicture also points the read-only data path at its own folder, so this relative name
  // resolves there; TearDown puts the path back. Rows 60 and 120 below lie on either side of the
  // sign's middle, so a vertically flipped texture swaps the two colours.
  sign->material.texture = WritePicture(kRed, kGreen);
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  EXPECT_TRUE(Near(frame.At(160, 60), kRed, 0.1f));
  EXPECT_TRUE(Near(frame.At(160, 120), kGreen, 0.1f));
}

TEST_F(OffscreenRenderTest, PlainAndTexturedMeshesShareAFrameAndWhatIsNotSeenIsNotDrawn) {
  AddCamera();
  // The last box is 105 units from the camera, so a far plane at 50 leaves it out.
  engine::Camera::main()->farClipPlane = 50;
  AddMesh("Left", engine::MeshShape::Box, {-1.5f, 1, 0}, kRed, true);
  AddMesh("Middle", engine::MeshShape::Box, {0, 1, 0}, kGreen, true);
  AddMesh("Behind", engine::MeshShape::Box, {0, 1, -10}, kRed, true);
  AddMesh("BeyondFarClip", engine::MeshShape::Box, {0, 1, 100}, kRed, true);
  auto* sign = AddMesh("Sign", engine::MeshShape::Quad, {1.5f, 1, 0}, {1, 1, 1, 1}, true);
  sign->material.texture = WritePicture(kGreen, kRed);
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  auto at = [&](Vec3 world) {
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
  };
  EXPECT_TRUE(Near(at({-1.5f, 1, 0}), kRed));
  EXPECT_TRUE(Near(at({0, 1, 0}), kGreen));
  // The sign is centred at height 1, so 0.25 up or down lands in the middle of each half of a quad
  // one unit high.
  EXPECT_TRUE(Near(at({1.5f, 1.25f, 0}), kGreen, 0.1f)) << "the sign's top half";
  EXPECT_TRUE(Near(at({1.5f, 0.75f, 0}), kRed, 0.1f)) << "the sign's bottom half";
  // Read after the capture, so the numbers describe the frame just drawn.
  const engine::SceneDrawStats& stats = renderer_->sceneDrawStats();
  EXPECT_EQ(stats.culled, 2) << "the box behind the camera and the one beyond the far clip";
  EXPECT_EQ(stats.instances, 3);
  // The red and the green box share a draw because a differing colour does not split it; the sign
  // has another shape and a texture.
  EXPECT_EQ(stats.drawCalls, 2) << "the two boxes in one draw, the sign in another";
}

// A sphere keeps the quality level's full roundness up close and is drawn with fewer triangles
// the smaller it looks, its outline still the circle it should be.
TEST_F(OffscreenRenderTest, CurvedShapesSmallOnScreenAreDrawnWithFewerTriangles) {
  AddCamera();
  // Keeps the sphere at distance 400 inside the view; if it were culled, its triangle count would
  // miss the lower bound.
  engine::Camera::main()->farClipPlane = 500;
  auto* sphere = AddMesh("Sphere", engine::MeshShape::Sphere, {0, 1, 0}, kRed, true);
  // Three indices make a triangle. `full` is the count at the quality level's own segment number,
  // `fewest` the count at 8 segments, the coarsest the cases allow.
  const long full = static_cast<long>(
      engine::BuildMeshShape(engine::MeshShape::Sphere, engine::QualitySettings::CurveSegments()).indices.size() / 3);
  const long fewest = static_cast<long>(engine::BuildMeshShape(engine::MeshShape::Sphere, 8).indices.size() / 3);
  const struct {
    float distance, scale;
    // Equal bounds demand an exact count. The case at distance 20 only needs something strictly
    // below full detail, hence full - 1, and no coarser than the minimum.
    long most, least;
  } cases[] = {{2, 2, full, full}, {6, 8, full, full}, {20, 4, full - 1, fewest}, {400, 1, fewest, fewest}};
  for (const auto& c : cases) {
    // The camera is at z -5, so subtracting 5 makes `distance` the true distance from the camera
    // to the sphere's centre.
    sphere->transform()->localPosition = {0, 1, c.distance - 5};
    sphere->transform()->localScale = Vec3{c.scale};
    Step(1);
    const engine::Bitmap frame = renderer_->Capture();
    const long triangles = renderer_->sceneDrawStats().triangles;
    EXPECT_LE(triangles, c.most) << "at " << c.distance;
    EXPECT_GE(triangles, c.least) << "at " << c.distance;
    if (c.distance != 20) continue;
    // Its disc covers the pixels of a circle of its size on screen, within a few percent.
    int red = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) red += Near(frame.At(x, y), kRed);
    // The world radius is half the scale. Times the projection's vertical factor over the distance
    // it becomes a share of half the frame's height, and times 90 it becomes pixels. For scale 4
    // at distance 20 that is 2 * 90 / 20 = 9 times the factor.
    const float radius = 0.5f * c.scale * 0.5f * kHeight * engine::Camera::main()->projectionMatrix()[1][1] / c.distance;
    EXPECT_NEAR(red, glm::pi<float>() * radius * radius, 0.08f * glm::pi<float>() * radius * radius);
  }
}

TEST_F(OffscreenRenderTest, ScreenshotWritesThePng) {
  AddCamera();
  AddMesh("Box", engine::MeshShape::Sphere, {0, 1, 0}, kRed, true);
  Step(1);
  const std::string path = data_.File("shot.png");
  // An empty string means success; otherwise the returned text is not empty, as the last check of
  // this test expects.
  ASSERT_EQ(renderer_->WriteScreenshot(path), "");

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  // The last argument of stbi_load asks for four channels whatever the file holds, so a pixel
  // takes 4 bytes and a row w * 4.
  const unsigned char* centre = pixels + (90 * w + 160) * 4;
  EXPECT_GT(centre[0], 240);
  // The sky's blue is about 204 and the sphere's is 0, so this fails if the background shows here
  // or if red and blue are swapped.
  EXPECT_LT(centre[2], 20);
  stbi_image_free(pixels);
  // The path treats the PNG just written as a folder, so the file cannot be created and an error
  // must come back.
  EXPECT_NE(renderer_->WriteScreenshot(path + "/inside-a-file.png"), "");
}

// A text written on an object (a monitor's screen) reads from its front, is hidden by that object
// from behind, and by a wall standing between it and the camera.
TEST_F(OffscreenRenderTest, AWorldTextReadsFromTheFrontOfItsObjectAndNotThroughItOrAWall) {
  AddCamera();
  const Color kScreen{0.1f, 0.1f, 0.1f, 1};
  engine::MeshRenderer* monitor = AddMesh("Monitor", engine::MeshShape::Box, {0, 1, 0}, kScreen, true);
  // Its collider reaches past the screen, as a monitor's reaches over its stand.
  monitor->gameObject()->AddComponent<engine::BoxCollider>()->size = {1, 1, 1.6f};
  auto* label = engine().CreateObject("Label");
  label->transform().SetParent(monitor->transform(), false);
  label->transform().localPosition = {0, 0, -0.51f};  // on the face towards the camera
  auto* text = label->AddComponent<engine::TextMesh>();
  text->text = "OPEN";
  text->characterSize = 0.3f;
  const auto whitePixels = [&] {
    Step(1);
    const engine::Bitmap frame = renderer_->Capture();
    int white = 0;
    for (int y = 60; y < 120; ++y)
      for (int x = 100; x < 220; ++x) white += Near(frame.At(x, y), kWhite, 0.2f);
    return white;
  };
  EXPECT_GT(whitePixels(), 20) << "read from the front";

  // Half a turn about the vertical axis, in radians. The label is a child, so it swings round to
  // the far side and the box stands between it and the camera.
  monitor->transform()->localRotation = engine::Quat(Vec3(0, glm::pi<float>(), 0));
  EXPECT_EQ(whitePixels(), 0) << "seen from behind, the monitor hides it";

  // The identity rotation, with w first; the label faces the camera again, so only the wall added
  // next can hide it.
  monitor->transform()->localRotation = engine::Quat(1, 0, 0, 0);
  AddMesh("Wall", engine::MeshShape::Box, {0, 1, -2.5f}, kRed, true)
      ->gameObject()->AddComponent<engine::BoxCollider>()->size = {4, 4, 0.2f};
  EXPECT_EQ(whitePixels(), 0) << "a wall between hides it";
}

// A label lies on its board: seen at a slant it narrows with the board instead of overhanging it.
TEST_F(OffscreenRenderTest, AWorldTextLiesOnItsBoardSeenAtASlant) {
  AddCamera();
  engine::TextMesh* label = AddSign("WWW");
  Step(1);
  const std::vector<int> facing = WhiteColumns(renderer_->Capture());
  ASSERT_GT(facing.size(), 30u) << "the letters straight ahead";

  // Turns the board, which is the label's parent, and not the label itself.
  label->transform()->parent()->localRotation = engine::EulerDegrees({0, 60, 0});
  Step(1);
  const engine::Bitmap slanted = renderer_->Capture();
  const std::vector<int> letters = WhiteColumns(slanted);
  // These start values make the edge checks fail if no board pixel is found, since no column is
  // both at least 319 and at most 0.
  int boardLeft = slanted.width, boardRight = -1;
  for (int x = 0; x < slanted.width; ++x)
    if (Near(slanted.At(x, 90), kBoard)) boardLeft = std::min(boardLeft, x), boardRight = std::max(boardRight, x);
  ASSERT_FALSE(letters.empty());
  // Cos 60 is 0.5, so the letters shrink to roughly half; three quarters leaves room for
  // perspective. Facing letters 57 columns wide set the limit at 42.
  EXPECT_LT(letters.size(), facing.size() * 3 / 4) << "narrower, as the board is";
  // One column of slack on each side allows for rounding at the board's edges.
  EXPECT_GE(letters.front(), boardLeft - 1);
  EXPECT_LE(letters.back(), boardRight + 1);
}

// What stands in front of a label hides exactly what it covers, and the screen's UI draws over it.
TEST_F(OffscreenRenderTest, AWallHidesThePartOfALabelItCoversAndTheHudDrawsOverALabel) {
  AddCamera();
  AddSign("WWW");
  // The letters span about columns 132 to 188; the wall's edge, nearer, falls at column 150.
  engine::MeshRenderer* wall = AddMesh("Wall", engine::MeshShape::Box, {-1.2f, 1, -2}, kRed, true);
  // Centred at x -1.2 and 2 wide, the wall ends at x -0.2, a little left of the view's centre, so
  // it covers only the first part of the text.
  wall->size = {2, 3, 0.1f};
  Step(1);
  std::vector<int> letters = WhiteColumns(renderer_->Capture());
  ASSERT_FALSE(letters.empty()) << "the part beside the wall shows";
  EXPECT_GE(letters.front(), 148) << "nothing of the label shows through the wall";
  EXPECT_GT(letters.back(), 170);

  wall->SetEnabled(false);
  auto* hud = engine::RectTransform::Create("Hud");
  hud->gameObject()->AddComponent<engine::Canvas>();
  auto* panel = engine::RectTransform::Create("Panel", hud->transform());
  // With anchors and pivot all at {0, 0} the panel grows from the screen's bottom left corner, so
  // its width of 160 ends at the middle column.
  panel->anchorMin = panel->anchorMax = panel->pivot = {0, 0};
  panel->sizeDelta = {160, 180};  // the screen's left half
  panel->gameObject()->AddComponent<engine::Image>()->color = kGreen;
  Step(1);
  const engine::Bitmap frame = renderer_->Capture();
  letters = WhiteColumns(frame);
  ASSERT_FALSE(letters.empty());
  EXPECT_GE(letters.front(), 160) << "the panel covers the label's left half";
  // Column 150 lies within the letters' span, so green here shows the panel drawn over the label
  // and not merely beside it.
  EXPECT_TRUE(Near(frame.At(150, 90), kGreen));
}

// A label with no board (a clock over a worker's head) reads left to right from either side.
TEST_F(OffscreenRenderTest, AFreeStandingLabelReadsTheRightWayRoundFromBehind) {
  AddCamera();
  auto* o = engine().CreateObject("Clock");
  o->transform().localPosition = {0, 1, 0};
  auto* label = o->AddComponent<engine::TextMesh>();
  // An L is lopsided, so a mirrored drawing can be told from a correct one.
  label->text = "L";
  label->characterSize = 1.5f;
  // The upright stroke of an L is at its left: most of its white lies left of its middle.
  const auto leftHeavy = [&] {
    Step(1);
    const std::vector<int> columns = WhiteColumns(renderer_->Capture());
    // A label that is not drawn at all counts as a failure, from either side.
    if (columns.empty()) return false;
    const int middle = (columns.front() + columns.back()) / 2;
    const engine::Bitmap frame = renderer_->Capture();
    int left = 0, right = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = columns.front(); x <= columns.back(); ++x)
        if (Near(frame.At(x, y), kWhite, 0.2f)) (x < middle ? left : right)++;
    // The foot of the L spreads over both halves while the stroke adds its full height to one, so
    // the heavier half is where the stroke stands. Seen mirrored, that would be the right.
    return left > right;
  };
  EXPECT_TRUE(leftHeavy()) << "from the front";
  o->transform().localRotation = engine::EulerDegrees({0, 180, 0});
  EXPECT_TRUE(leftHeavy()) << "from behind";
}

}  // namespace
