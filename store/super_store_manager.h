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

  // Mess cleared from the supermarket's side of the street. The store's saved record is not kept
  // in this version, so the counts last for the game scene.
  int trashPickedCounter = 0;
  int dustRemovedCounter = 0;
  int doorWoodsRemovedCounter = 0;
  void OnRemoveStoreDust();
  void OnRemoveStoreTrash();
  void OnRemoveStoreWood();
};

}  // namespace game
