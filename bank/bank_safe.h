// BankSafe: a vault safe of note-stack slots, filled in list order and emptied from the last.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace game {

class MoneyBox;

class BankSafe : public engine::Behaviour, public InteractableObjects {
 public:
  static constexpr const char* kPickHover = "Tap to Pick Money";
  static constexpr const char* kPlaceHover = "Tap to Place Money";
  static constexpr const char* kNeedTray = "Bring A Cash Tray To Use The Safe";

  // One slot: its point (the note stack is the point's first child) and whether it is taken.
  struct SafePoint {
    engine::Ref<engine::GameObject> point;
    bool isOccupied = false;
    void ReadFields(engine::FieldReader& f);
  };

  std::vector<SafePoint> safePoints;
  bool isTransferring = false;

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override {}

  bool CheckForAvailableSafePoint() const;
  bool CheckForMoneyInSafe() const;
  // Staff transfers: they neither look at nor set isTransferring.
  void PlaceMoneyInSafe(engine::GameObject* tray);
  void PickFromSafe(engine::GameObject* tray);
  void OnTransferComplete() { isTransferring = false; }

  // The cash tray in the player's hands, or null.
  static MoneyBox* HeldTray();
  // The first slot in list order that is not taken, or -1.
  int FirstFreeSlot() const;
  // The note stack in slot `index`, or null.
  engine::GameObject* NoteStackAt(int index) const;

 private:
  // OnTransferComplete through a handle, for a transfer that may outlive this safe.
  std::function<void()> Completion();
};

}  // namespace game
