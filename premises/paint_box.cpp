// The paint can: hover, pick-up with empty hands, and refilling an empty brush.
#include "premises/paint_box.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/paint_brush_tool.h"
#include "premises/tool_target.h"
#include "premises/tools_manager.h"
#include "ui/hud_tools.h"

namespace game {
// A can of paint that is either picked up or emptied into a dry brush, depending on what the hands
// hold. Empty hands run the base pick-up, a carried item blocks the tap silently, and a different
// tool gets a message. Once emptied, the can is deactivated.
REGISTER_COMPONENT(PaintBox);

void PaintBox::ReadFields(engine::FieldReader& f) {
  PlacableItem::ReadFields(f);
  f("paintMaterial", paintMaterial);
}

void PaintBox::Start() {
  PlacableItem::Start();
  paintCount = kFullCan;
}

void PaintBox::OnHoverItems() {
  ToolTarget::Hover(itemName, HoverInstructionType::Unknown, true);
  ToolTarget::SetOutline(gameObject(), true);
}

void PaintBox::OnInteract() {
  engine::GameObject* tool = ToolTarget::HeldTool();
  if (!tool) {
    if (!ToolTarget::HoldsItem()) PlacableItem::OnInteract();
    return;
  }
  if (tool->name != ToolsManager::kPaintBrush) return ToolTarget::Say(tool->name + " is already picked");
  auto* brush = tool->GetComponent<PaintBrushTool>();
  if (!brush) return;
  // SetPaintProperties replaces the count instead of adding to it: loading 30 over 5 would give
  // 30, not 35.
  if (brush->paintCount > 0) return ToolTarget::Say("Use Existing Paint");
  brush->SetPaintProperties(paintMaterial, paintCount, static_cast<int>(mainCat), SubCatId, itemId);
  if (HudTools::instance) HudTools::instance->SetPaintCountContainer(brush->paintCount);
  gameObject()->SetActive(false);
}

}  // namespace game
