// PaintBrushTool: the paint brush hand tool and the paint loaded into it (uses left, which paint).
#pragma once
#include "core/item_data.h"
#include "engine/core/behaviour.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "premises/i_tool_action.h"

namespace game {

class PaintBrushTool : public engine::Behaviour, public IToolAction {
 public:
  static constexpr const char* kEmptyMessage = "Paint is empty, buy a new one";

  engine::Ref<engine::MeshRenderer> brushMesh;
  engine::Material defaultMaterial;
  engine::Material currentMaterial;
  int paintCount = 0;
  CategoryName mainId = CategoryName::Bank;
  int subCatIdOfPaint = 0;
  int ItemId = 0;

  void ReadFields(engine::FieldReader& f) override;

  // The paint brush among the game's tools, when there is one and a tools manager to take it.
  static PaintBrushTool* InToolHolder();

  void SetPaintProperties(const engine::Material& material, int uses, int category, int subCatId, int itemId);
  void ResetPaintBrushMaterial();
  // The brush's animator bool "PaintHit" follows the auto-use switch.
  void SetPaintBrushAnim();
  void PerformAction() override;
  void AutoPerformAction() override;
};

}  // namespace game
