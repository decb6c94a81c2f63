// SuperStoreManager: the supermarket across the street, as far as the unlock points ask it.
#pragma once
#include "engine/core/behaviour.h"

namespace game {

class SuperStoreManager : public engine::Behaviour {
 public:
  static SuperStoreManager* instance;

  void Awake() override;
  void OnDestroy() override;

  // The supermarket stays closed in this version: nothing is bought, and each call says so in the log.
  bool OnPurchaseSuperStore();
  void OpenMarketDoors() {}
  bool UnlockCashCounter(int index);
  bool UnlockSuperMarketExpension(int index);
};

}  // namespace game
