// Painting the bank's floor and wall tiles in the real game scene with the paint brush: taps,
// hover lines, auto-use on hover, the charges used and the colour the bank hub keeps.
#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "engine/graphics/mesh_renderer.h"
#include "premises/paint_box.h"
#include "premises/paint_brush_tool.h"
#include "premises/paintable_tile.h"
#include "premises/player_interaction.h"
#include "premises/tools_manager.h"
#include "support/bank_scene_test.h"

using namespace game;

namespace {

// Follows a charge of paint through what it changes: the brush's count and its HUD text, the
// tile's itemId and material, the bank's count of painted tiles and the saved list of texture ids.
// A test loads the brush first, then taps a tile or hovers it, and reads these places back. A
// negative itemId means an unpainted tile. Loading selects the brush, sets its paint and then
// turns auto-use off, so a test that wants auto-use must switch it on after loading.
constexpr int kFloorPaint = 0, kWallPaint = 1;

class PaintableTileTest : public testing_support::BankSceneTest {
 protected:
  void SetUp() override {
    BankSceneTest::SetUp();
    StartGame();
  }
  engine::GameObject* Object(const char* name) { return engine().Find(name); }
  PaintableTile& Tile(const char* name) { return *Object(name)->GetComponent<PaintableTile>(); }
  PaintBrushTool& Brush() {
    return *GameController::instance->toolParent->transform().Find("Paint Brush")->gameObject()->GetComponent<PaintBrushTool>();
  }
  // The brush in hand, loaded as a purchase loads it.
  void LoadBrush(int subCat, int colour, int uses, engine::Color look = {0.2f, 0.4f, 0.6f, 1}) {
    Hud().tools.OnClickToolsButton("Paint Brush");
    engine::Material paint;
    paint.color = look;
    Brush().SetPaintProperties(paint, uses, static_cast<int>(CategoryName::Bank), subCat, colour);
    // A tap is also the brush's own action, which flips auto-use; each case starts with it off.
    ToolsManager::instance->SetAutoUseButton(false);
  }
  // One frame of the crosshair resting on the tile.
  void Hover(const char* name) {
    PaintableTile* tile = Object(name)->GetComponent<PaintableTile>();
    // Sets the hovered object directly and calls its hover method once, so the view need not be
    // turned towards the tile.
    PlayerInteraction::instance->SetCurrentInteractingObj(tile);
    tile->OnHoverItems();
  }
  const std::string& HoverLine() { return Hud().messages.hoverItemNameText.text; }
};

TEST_F(PaintableTileTest, TappingPaintsOnceAndTheSameColourAgainIsRefused) {
  LoadBrush(kFloorPaint, 2, 5, {0.1f, 0.2f, 0.3f, 1});
  // Taken as a baseline, so the checks below hold however many tiles the scene already counts.
  // Despite its name, the counter goes up by one when a bare tile is painted.
  const int painted = Bank().inactiveCountofFloorTiles;
  PaintableTile& tile = Tile("FloorTile_003");
  ASSERT_EQ(Tap("FloorTile_003"), "");
  EXPECT_EQ(Brush().paintCount, 4);
  EXPECT_EQ(tile.itemId, 2);
  // The saved list is indexed by the tile's indexInRoomList, not by the number in the object's
  // name.
  EXPECT_EQ(Record().floorTilesTextureIds[static_cast<size_t>(tile.indexInRoomList)], 2);
  EXPECT_EQ(Bank().inactiveCountofFloorTiles, painted + 1);
  EXPECT_EQ(Object("FloorTile_003")->GetComponent<engine::MeshRenderer>()->material.color,
            (engine::Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(Hud().tools.paintCountContainer.text, "4");

  ASSERT_EQ(Tap("FloorTile_003"), "");
  EXPECT_EQ(Message(), "Already Painted");
  EXPECT_EQ(Brush().paintCount, 4) << "a refused tap uses nothing";

  // The brush now holds colour 1 with 4 charges. The tile has colour 2, so the tap is accepted and
  // leaves 3.
  LoadBrush(kFloorPaint, 1, 4);
  ASSERT_EQ(Tap("FloorTile_003"), "");
  EXPECT_EQ(tile.itemId, 1) << "another colour repaints";
  EXPECT_EQ(Brush().paintCount, 3);
  EXPECT_EQ(Bank().inactiveCountofFloorTiles, painted + 1) << "a repaint is no new painted tile";
}

TEST_F(PaintableTileTest, TheTapRefusesInOrderAndTheHoverLineFollowsTheBrush) {
  // The hover line and the tap's message are separate answers. An empty brush of the right kind
  // still invites a tap, and the tap then reports that the paint has run out.
  struct Case {
    const char* tile;
    const char* tool;  // nullptr: empty hands
    int subCat, uses;
    const char* hover;
    const char* message;
  };
  // The refusals are checked in the order no tool, wrong tool, empty brush, wrong kind of paint.
  // The last row depends on the row before it, whose tap turned auto-use on, so the rows cannot be
  // reordered freely.
  const Case cases[] = {
      {"FloorTile_010", nullptr, 0, 0, "Select Paint Brush To Paint Floor!", "Pick relevant tool to paint"},
      {"FloorTile_010", "Hammer", 0, 0, "Select Paint Brush To Paint Floor!", "Pick brush to paint"},
      {"FloorTile_010", "Paint Brush", kFloorPaint, 0, "Tap To Paint Floor!", "Paint is empty, buy a new one"},
      {"FloorTile_010", "Paint Brush", kWallPaint, 3, "Buy Bank Floor Paint To Paint Floor Tiles!",
       "This is not Bank Floor Paint"},
      {"WallTile_04", "Paint Brush", kFloorPaint, 3, "Buy Bank Wall Paint To Paint Walls!", "This is not Bank Wall Paint"},
      // Auto-use was left on by the last tap; with the brush put away the tile answers as usual.
      {"WallTile_04", nullptr, 0, 0, "Select Paint Brush To Paint Walls!", "Pick relevant tool to paint"},
  };
  for (const Case& c : cases) {
    // Empties the hands first, so a row without a tool does not inherit the one before it.
    Hud().tools.OnPressDeactivateAllToolsButton();
    if (c.tool && std::string(c.tool) == "Paint Brush")
      LoadBrush(c.subCat, 7, c.uses);
    else if (c.tool)
      Hud().tools.OnClickToolsButton(c.tool);
    Hover(c.tile);
    EXPECT_EQ(HoverLine(), c.hover) << c.tile << " " << (c.tool ? c.tool : "empty hands");
    ASSERT_EQ(Tap(c.tile), "");
    EXPECT_EQ(Message(), c.message) << c.tile << " " << (c.tool ? c.tool : "empty hands");
    // Four rows share one floor tile. If any of them painted it, the rows after it would no longer
    // start from a bare tile.
    EXPECT_LT(Tile(c.tile).itemId, 0) << "nothing painted";
  }
}

TEST_F(PaintableTileTest, AutoUsePaintsOnHoverUntilTheLastChargeThenSwitchesOff) {
  // Two charges cover both outcomes: the first hover goes from 2 to 1 and auto-use stays on, the
  // second goes from 1 to 0 and switches it off.
  LoadBrush(kWallPaint, 4, 2);
  Hud().tools.OnInteractBtnPressed();  // auto-use on
  ASSERT_TRUE(ToolsManager::instance->isAutoUse);
  Hover("WallTile_10");
  EXPECT_EQ(Tile("WallTile_10").itemId, 4);
  EXPECT_EQ(Brush().paintCount, 1);
  EXPECT_TRUE(ToolsManager::instance->isAutoUse);
  Hover("WallTile_11");
  EXPECT_EQ(Tile("WallTile_11").itemId, 4);
  EXPECT_EQ(Brush().paintCount, 0);
  EXPECT_FALSE(ToolsManager::instance->isAutoUse) << "the last charge switches auto-use off";
  // The message comes with the hover that spends the last charge, without a further attempt to
  // paint.
  EXPECT_EQ(Message(), "Paint is empty, buy a new one");
  EXPECT_EQ(Record().wallTilesTextureIds[static_cast<size_t>(Tile("WallTile_11").indexInRoomList)], 4);
}

TEST_F(PaintableTileTest, SavedColoursComeBackWithTheirCatalogPaint) {
  LoadBrush(kFloorPaint, 1, 3);
  ASSERT_EQ(Tap("FloorTile_020"), "");
  PaintableTile& tile = Tile("FloorTile_020");
  tile.itemId = 1;
  // The tap left the test's own colour on the tile. OnSpawnItem looks the paint up again from
  // itemId, so the whole material should now equal the catalog's.
  tile.OnSpawnItem();
  const ItemData* slate = GameManager::instance->GetItem(CategoryName::Bank, 0, 1);
  ASSERT_NE(slate, nullptr);
  EXPECT_EQ(Object("FloorTile_020")->GetComponent<engine::MeshRenderer>()->material, slate->PaintMaterial);
}

TEST_F(PaintableTileTest, APaintCanRefillsOnlyAnEmptyBrush) {
  engine::GameObject* can = engine().Instantiate("paint_can_floor_1", engine::Vec3(0, 0.2f, -4), engine::Quat(1, 0, 0, 0));
  ASSERT_NE(can, nullptr);
  // A name of its own lets Tap find this can.
  can->name = "SlateCan";
  Step();
  ASSERT_NE(can->GetComponent<PaintBox>(), nullptr);
  struct Case {
    const char* tool;
    int uses;
    const char* message;
    bool emptied;
  };
  // The accepted case comes last because it deactivates the can, which leaves nothing to tap
  // afterwards.
  for (const Case& c : {Case{"Hammer", 0, "Hammer is already picked", false},
                        Case{"Paint Brush", 4, "Use Existing Paint", false}, Case{"Paint Brush", 0, "", true}}) {
    Hud().tools.OnPressDeactivateAllToolsButton();
    if (std::string(c.tool) == "Paint Brush")
      LoadBrush(kWallPaint, 9, c.uses);
    else
      Hud().tools.OnClickToolsButton(c.tool);
    // The accepted case expects no message, so the refusal from the case before must be wiped
    // first.
    Hud().messages.instructionsText.text.clear();
    ASSERT_EQ(Tap("SlateCan"), "") << c.tool;
    EXPECT_EQ(Message(), c.message) << c.tool;
    EXPECT_EQ(!can->activeSelf(), c.emptied) << c.tool;
  }
  EXPECT_EQ(Brush().paintCount, 30);
  // The brush was loaded with wall paint of colour 9 and no charges. The can replaces the kind and
  // the colour as well as the count, giving floor paint 1 with 30 charges.
  EXPECT_EQ(Brush().subCatIdOfPaint, kFloorPaint);
  EXPECT_EQ(Brush().ItemId, 1);
  EXPECT_EQ(Hud().tools.paintCountContainer.text, "30");
}

}  // namespace
