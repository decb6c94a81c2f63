// BankReceptionSeat: the player's seat at a counter. The hover label and outline, the tap and its
// gates (tutorial, opened accounts, tools, the tray), the camera's glides in and out and what
// leaving puts away for the seated visitor's action. Owned by its BankReceptionComputer.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class BankReceptionCamera;
class BankReceptionComputer;

class BankReceptionSeat {
 public:
  explicit BankReceptionSeat(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionSeat(const BankReceptionSeat&) = delete;
  BankReceptionSeat& operator=(const BankReceptionSeat&) = delete;

  engine::Vec3 playerStartPosition{0, 0, 0};
  engine::Quat playerStartRotation{1, 0, 0, 0};
  bool enterCounter = false;  // from the accepted tap until the leaving glide has ended
  bool isCounterActive = false;
  engine::Ref<BankReceptionCamera> receptionCamScript;
  engine::Ref<engine::Camera> ReceptionCounterCam;
  float initialFieldOfView = 60;
  engine::Vec3 initialPos{0, 0, 0};          // seat pose of the counter camera, computer-local
  engine::Quat initialRotation{1, 0, 0, 0};  // seat rotation of the counter camera, world
  float focusCoustomerFieldOfView = 50;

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
