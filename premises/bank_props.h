// BankProps: a bought decoration for the bank; it can be picked up and moved at any time.
#pragma once
#include "premises/bank_furniture.h"

namespace game {

class BankProps : public BankFurniture {
 public:
  void OnHoverItems() override;
  void OnInteract() override;

 protected:
  bool HasPlacementTutorial() const override { return false; }
};

}  // namespace game
