// CounterPlacement: bought counter furniture (clerk chairs, screens, barriers) placed in the bank;
// it has no seats and the bank hub does not track it.
#pragma once
#include "premises/bank_furniture.h"

namespace game {

class CounterPlacement : public BankFurniture {
 public:
  bool inUse = false;  // nothing takes it, so it stays free

  void OnHoverItems() override { HoverAsSeating(inUse); }
  void OnInteract() override { InteractAsSeating(inUse); }

 protected:
  // Visitors present count as the furniture being in use.
  void BeforeDrop() override;
};

}  // namespace game
