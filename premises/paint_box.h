// PaintBox: a can of bought paint — carried like any bought item, and emptied into a paint brush
// that has run dry.
#pragma once
#include "engine/graphics/material.h"
#include "premises/placable_item.h"

namespace game {

class PaintBox : public PlacableItem {
 public:
  static constexpr int kFullCan = 30;

  engine::Material paintMaterial;
  int paintCount = kFullCan;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void OnHoverItems() override;
  void OnInteract() override;
  // A can rebuilt from the save waits where it was left.
  void OnSpawnSavedItem() override {}
};

}  // namespace game
