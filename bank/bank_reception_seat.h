// BankReceptionSeat: the player's seat at a counter. The hover label and outline, the tap and its
// gates (tutorial, opened accounts, tools, the tray), the camera's glides in and out and what
// leaving puts away for the seated visitor's action. Owned by its BankReceptionComputer.
#pragma once
#include <string>

namespace game {

class BankReceptionComputer;

class BankReceptionSeat {
 public:
  explicit BankReceptionSeat(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionSeat(const BankReceptionSeat&) = delete;
  BankReceptionSeat& operator=(const BankReceptionSeat&) = delete;

  void OnHoverItems();
  void OnInteract();
  void TurnOffOutline();
  void SetOutline(bool on);

  void PlayerEntersCounter();
  void CachePlayerPosition();
  void EnableReceptionCamera(bool state);
  void OnCompleteEnterToCounter();
  void LeaveCounterBtnClicked();
  void ExitCounter();
  void OnCompleteLeaveToCounter();

 private:
  bool TutorialGateHolds() const;
  void ShowSeatedLockerScreen();
  std::string SeatedAction() const;
  // The leave table's steps for the seated visitor's action, ending with ExitCounter.
  void LeaveStepFor(const std::string& action);

  BankReceptionComputer& computer;
};

}  // namespace game
