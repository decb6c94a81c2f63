// PaintableTile: a floor or wall tile painted one charge at a time with the paint brush — the bank's
// floor and wall tiles, whose colour the bank hub keeps, and the older plain floor tile.
#pragma once
#include "premises/interactable_objects.h"
#include "premises/item_pickand_place.h"

namespace game {

class PaintBrushTool;

class PaintableTile : public ItemPickandPlace, public InteractableObjects {
 public:
  // Outlined only while the crosshair is on it.
  void Start() override;
  // Below 0 while the tile is unpainted.
  static constexpr int kUnpainted = -1;

  // Shows the catalog paint of this tile's category and `itemId`.
  void OnSpawnItem() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

 protected:
  enum class Kind { BankFloor, BankWall, Plain };
  struct Lines {
    const char* select;
    const char* buy;
    const char* tap;
  };
  PaintableTile(Kind kind, Lines lines) : kind_(kind), lines_(lines) { itemId = kUnpainted; }

 private:
  bool Fits(const PaintBrushTool& brush) const;
  void Paint(PaintBrushTool& brush);
  void ShowMaterial(const engine::Material& material);

  Kind kind_;
  Lines lines_;
};

class BankFloorPaint : public PaintableTile {
 public:
  BankFloorPaint()
      : PaintableTile(Kind::BankFloor, {"Select Paint Brush To Paint Floor!", "Buy Bank Floor Paint To Paint Floor Tiles!",
                                        "Tap To Paint Floor!"}) {}
};

class BankWallPaint : public PaintableTile {
 public:
  BankWallPaint()
      : PaintableTile(Kind::BankWall, {"Select Paint Brush To Paint Walls!", "Buy Bank Wall Paint To Paint Walls!",
                                       "Tap To Paint Walls!"}) {}
};

// The older floor tile: any sub-category 1 paint, and nothing kept by the bank hub.
class Floor : public PaintableTile {
 public:
  Floor()
      : PaintableTile(Kind::Plain, {"Select Paint Brush To Paint Floors!", "Buy Floor Paint To Paint Floors!",
                                    "Tap To Paint Floors!"}) {
    mainCat = CategoryName::Bank;
    SubCatId = 1;
  }
};

}  // namespace game
