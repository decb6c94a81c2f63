// BankReceptionScreens: what a counter computer's monitor shows: the idle, no-signal, record, work,
// locker and loan report screens and their texts. Owned by its BankReceptionComputer; the serving
// flows and the identity check fill and switch them.
#pragma once
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class BankReceptionScreens {
 public:
  BankReceptionScreens() = default;
  BankReceptionScreens(const BankReceptionScreens&) = delete;
  BankReceptionScreens& operator=(const BankReceptionScreens&) = delete;

  engine::Ref<engine::GameObject> accOpenPanel;
  engine::Ref<engine::TextMesh> fName, lName;
  engine::Ref<engine::GameObject> withdrawPanel;
  engine::Ref<engine::TextMesh> wName, totalAmount, giveAmount;
  engine::Ref<engine::GameObject> depositPanel;
  engine::Ref<engine::TextMesh> dName, Amount, receivedAmount;
  engine::Ref<engine::GameObject> defaultPanel;
  engine::Ref<engine::GameObject> IDPanel;
  engine::Ref<engine::MeshRenderer> customerPic;
  engine::Ref<engine::TextMesh> JoinTxt, ExpTxt, IDnumberTxt, NameTxt;
  engine::Ref<engine::GameObject> NoSignalPanel;
  engine::Ref<engine::GameObject> LockerInwardPanel;
  engine::Ref<engine::TextMesh> LockerInFirstName, LockerInLastName;
  engine::Ref<engine::GameObject> LockerWithdrawPanel;
  engine::Ref<engine::TextMesh> LockerWFirstName, LockerWLastName;
  engine::Ref<engine::GameObject> loanReportPanel, loanReportGenRowContainer;
  engine::Ref<engine::GameObject> blockedStatus;  // shown while the visitor's account is blocked

  // Every screen of the monitor hidden: work, record, idle, no-signal and locker screens.
  void DisableAllPanels();
  // The frame's steps: the work and record screens go while the player is away; a broken scanner
  // leaves only the no-signal screen, a whole one the idle screen while the player is away.
  void HideWorkScreensWhileAway(bool seated);
  void ShowScannerState(bool seated, bool scannerBroken);
};

}  // namespace game
