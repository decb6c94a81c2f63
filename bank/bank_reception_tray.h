// BankReceptionTray: the cash tray on a counter's desk. The tray found standing at the desk's point
// at start becomes the counter's; a carried tray is put down there, lifted again, and tagged with
// the counter's number. Owned by its BankReceptionComputer; keeps the tray, its point and whether
// the point is taken.
#pragma once
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BankReceptionComputer;
class MoneyBox;

class BankReceptionTray {
 public:
  explicit BankReceptionTray(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionTray(const BankReceptionTray&) = delete;
  BankReceptionTray& operator=(const BankReceptionTray&) = delete;
  // This part of `computer`, for a caller that needs no other part of it.
  static BankReceptionTray& Of(BankReceptionComputer& computer);

  engine::Ref<game::MoneyBox> MoneyBox;  // the tray on the desk, or none
  engine::Ref<engine::GameObject> BoxPoint;
  bool boxPointOccupied = true;  // every counter is authored with its tray standing on it

  static bool IsTray(engine::GameObject* item);
  // The tray half of the seat's tap: false when the tap placed a tray or was refused.
  bool TrayGateLetsPlayerSit();
  // A carried tray is put on the desk.
  void PlaceMoneyBox(game::MoneyBox* moneyBox);
  // The tray set in MoneyBox glides to BoxPoint (staff set MoneyBox and boxPointOccupied first).
  void MoveTowardCounterPoint();
  // The tray was lifted from the desk.
  void PickBox();
  // The frame's step: the standing tray looked up once, then tagged with the counter's number.
  void TagTrayWithCounter();

 private:
  void FindStandingTray();
  static constexpr float kTrayStandRadius = 0.3f;
  bool trayLookedUp_ = false;
  BankReceptionComputer& computer;
};

}  // namespace game
