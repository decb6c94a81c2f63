// Painting tiles: hover lines by the brush held, the tap's refusals, auto-use on hover, and what a
// painted bank tile tells the bank hub.
#include "premises/paintable_tile.h"

#include "core/localized_words.h"
#include "bank/bank_manager.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "premises/paint_brush_tool.h"
#include "premises/tool_target.h"
#include "premises/tools_manager.h"
#include "ui/hud_messages.h"
#include "ui/hud_tools.h"

namespace game {
// Lets a tile take the paint loaded in the held brush. A tap and a hover during auto-use apply the
// same tests before calling Paint: paint left, a fitting kind, and a paint id different from the
// tile's. The tap explains a refusal, while auto-use stays silent. Paint spends one use, tells the
// bank about bank tiles, then changes the tile's look and itemId.
REGISTER_COMPONENT(BankFloorPaint);
REGISTER_COMPONENT(BankWallPaint);
REGISTER_COMPONENT(Floor);

namespace {
PaintBrushTool* HeldBrush() {
  engine::GameObject* tool = ToolTarget::HeldTool();
  return tool ? tool->GetComponent<PaintBrushTool>() : nullptr;
}
}  // namespace

void PaintableTile::ShowMaterial(const engine::Material& material) {
  if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) renderer->material = material;
}

void PaintableTile::OnSpawnItem() {
  const ItemData* item = GameManager::instance ? GameManager::instance->GetItem(mainCat, SubCatId, itemId) : nullptr;
  // A missing manager and an unknown item end alike: an error is logged and the tile keeps its
  // present material.
  if (!item) {
    engine::log::Error("{}: No material", gameObject()->name);
    return;
  }
  ShowMaterial(item->PaintMaterial);
}

// Bank tiles check category and sub-category, plain tiles the sub-category alone. Bank paint of
// sub-category 1 therefore fits a bank wall and a plain tile, but not a bank floor.
bool PaintableTile::Fits(const PaintBrushTool& brush) const {
  switch (kind_) {
    case Kind::BankFloor:
      return brush.mainId == CategoryName::Bank && brush.subCatIdOfPaint == 0;
    case Kind::BankWall:
      return brush.mainId == CategoryName::Bank && brush.subCatIdOfPaint == 1;
    case Kind::Plain:
      return brush.subCatIdOfPaint == 1;
  }
  return false;
}

void PaintableTile::Start() {
  ItemPickandPlace::Start();
  ToolTarget::SetOutline(gameObject(), false);
}

void PaintableTile::OnHoverItems() {
  // Auto-use stays on while the brush is put away; only the brush in hand paints on hover, and
  // with any other hands the tile answers as usual.
  if (ToolsManager* tools = ToolsManager::instance; tools && tools->isAutoUse && tools->IsPaintBrushActive()) {
    PaintBrushTool* brush = HeldBrush();
    if (brush && brush->paintCount >= 1 && Fits(*brush) && brush->ItemId != itemId) {
      Paint(*brush);
      // Follows Paint, so the use is already spent when the manager is told.
      tools->OnAutoActionPressed();
    }
    // Clears the hover line whether or not the tile was painted.
    if (HudMessages::instance) HudMessages::instance->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    return;
  }
  if (ToolTarget::HoldsItem()) return;
  PaintBrushTool* brush = HeldBrush();
  if (!brush)
    ToolTarget::Hover(lines_.select, HoverInstructionType::Tools);
  else if (!Fits(*brush))
    ToolTarget::Hover(lines_.buy, HoverInstructionType::GameStore);
  else
    ToolTarget::Hover(lines_.tap, HoverInstructionType::General, true);
  ToolTarget::SetOutline(gameObject(), true);
}

void PaintableTile::OnInteract() {
  if (!ToolTarget::HeldTool()) return ToolTarget::Say("Pick relevant tool to paint");
  PaintBrushTool* brush = HeldBrush();
  if (!brush) return ToolTarget::Say("Pick brush to paint");
  if (brush->paintCount <= 0) return ToolTarget::Say(PaintBrushTool::kEmptyMessage);
  if (!Fits(*brush)) return ToolTarget::Say(ComposeText("This is not {0} Paint", {itemName}));
  // Matching ids fall through to the message below, so tapping with the same paint costs no use.
  if (brush->ItemId != itemId) return Paint(*brush);
  ToolTarget::Say("Already Painted");
}

void PaintableTile::Paint(PaintBrushTool& brush) {
  --brush.paintCount;
  // The last use, 1 to 0, switches auto-use off.
  if (brush.paintCount <= 0 && ToolsManager::instance) ToolsManager::instance->SetAutoUseButton(false);
  if (BankManager* bank = BankManager::instance; bank && kind_ != Kind::Plain) {
    const bool floor = kind_ == Kind::BankFloor;
    // Has to read itemId before it is overwritten below. A tile at -1 painted with id 3 raises the
    // counter once; repainting it with id 5 does not, as itemId is then 3.
    if (itemId < 0) ++(floor ? bank->inactiveCountofFloorTiles : bank->inactiveCountofwallTiles);
    if (floor)
      bank->SetFloorTileItemId(indexInRoomList, brush.ItemId);
    else
      bank->SetWallTileItemId(indexInRoomList, brush.ItemId);
    // Comes after the counter and the bank's tile id are set, so the check can take this tile into
    // account.
    bank->CheckBankProgress(true);
  }
  if (HudTools::instance) HudTools::instance->SetPaintCountContainer(brush.paintCount);
  ShowMaterial(brush.currentMaterial);
  itemId = brush.ItemId;
  ToolTarget::LightHaptic();
}

void PaintableTile::TurnOffOutline() { ToolTarget::SetOutline(gameObject(), false); }

}  // namespace game
