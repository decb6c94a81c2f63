// BankChairs: a placed group of waiting-chair seats, handed out one by one to visitors.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "premises/bank_furniture.h"

namespace game {

class BankChairs : public BankFurniture {
 public:
  struct ChairPlacer {
    engine::Ref<engine::GameObject> placerStandPoint;
    bool isOccupied = false;
    void ReadFields(engine::FieldReader& f) { f("placerStandPoint", placerStandPoint); }
  };

  std::vector<ChairPlacer> chairPlacers;
  bool inUse = false;

  void ReadFields(engine::FieldReader& f) override;

  // The first free seat in seat order, taken: (its point, its index); none free: (null, -1).
  std::pair<engine::Transform*, int> GetAvailableSittingPoint();
  void FreeChairPoint(int seat);
  void CheckchairInUseStatus();
  bool ChairStatus() const { return inUse; }

  void OnHoverItems() override { HoverAsSeating(inUse); }
  void OnInteract() override { InteractAsSeating(inUse); }

 protected:
  void RegisterPlaced() override;
  void RegisterRestored() override;
  void UnregisterForMove() override;
  // Visitors present count as the chairs being in use.
  void BeforeDrop() override;
};

}  // namespace game
