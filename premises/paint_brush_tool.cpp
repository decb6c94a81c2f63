// The paint brush: loading paint, its empty look and its interact action (auto-use on and off).
#include "premises/paint_brush_tool.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "premises/tools_manager.h"
#include "ui/hud_messages.h"

namespace game {
// Keeps the paint loaded in the brush and shows it on the brush mesh. SetPaintProperties loads it,
// PaintableTile::Paint lowers paintCount, and the action methods react to what is left: at zero
// both restore the default look and show the empty message.
REGISTER_COMPONENT(PaintBrushTool);

void PaintBrushTool::ReadFields(engine::FieldReader& f) {
  f("brushMesh", brushMesh)("defaultMaterial", defaultMaterial)("paintCount", paintCount);
}

PaintBrushTool* PaintBrushTool::InToolHolder() {
  GameController* game = GameController::instance;
  if (!game || !game->toolParent || !ToolsManager::instance) return nullptr;
  engine::Transform* brush = game->toolParent->transform().Find(ToolsManager::kPaintBrush);
  return brush ? brush->gameObject()->GetComponent<PaintBrushTool>() : nullptr;
}

void PaintBrushTool::SetPaintProperties(const engine::Material& material, int uses, int category, int subCatId,
                                        int itemId) {
  currentMaterial = material;
  ItemId = itemId;
  paintCount = uses;
  mainId = static_cast<CategoryName>(category);
  subCatIdOfPaint = subCatId;
  // currentMaterial is kept even without a mesh, because PaintableTile::Paint puts it on the tile.
  if (brushMesh) brushMesh->material = currentMaterial;
}

void PaintBrushTool::ResetPaintBrushMaterial() {
  // Changes the look alone; currentMaterial, the paint's ids and paintCount keep their values.
  if (brushMesh) brushMesh->material = defaultMaterial;
}

void PaintBrushTool::PerformAction() {
  if (paintCount <= 0) {
    ResetPaintBrushMaterial();
    ShowInstruction(kEmptyMessage);
    return;
  }
  // Asks for the opposite of the present state, so acting again with paint left turns auto-use
  // back off.
  if (ToolsManager* tools = ToolsManager::instance) tools->SetAutoUseButton(!tools->isAutoUse);
}

void PaintBrushTool::SetPaintBrushAnim() {
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (animator && ToolsManager::instance) animator->SetBool("PaintHit", ToolsManager::instance->isAutoUse);
}

void PaintBrushTool::AutoPerformAction() {
  if (paintCount > 0) return;
  ResetPaintBrushMaterial();
  ShowInstruction(kEmptyMessage);
}

}  // namespace game
