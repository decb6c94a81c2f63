// MoneyBox: a cash tray of note-stack slots that sits on a counter, is carried to a safe or another
// tray, and moves its stacks one at a time.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "premises/interactable_objects.h"
#include "bank/vault_carry_item.h"

namespace game {

class BankSafe;
class BankReceptionComputer;

class MoneyBox : public VaultCarryItem {
 public:
  static constexpr const char* kTutorialGate = "Follow Tutorial Instrucions!";
  static constexpr const char* kAlreadyPicked = "Item Already Picked";
  static constexpr const char* kSafeFull = "Safe is full!";
  static constexpr const char* kFullTrayProgress = "Place The Money Into The Locker To Secure It";
  // Local scale of a note stack after any move into a tray slot.
  static engine::Vec3 StackScale() { return {60, 120, 60}; }
  // Stacks move into a safe slot at 5 progress a second (0.2 s), the tray onto a counter at 5 u/s.
  static constexpr float kSafeMoveRate = 5;
  static constexpr float kCounterMoveSpeed = 5;
  static constexpr float kPickPause = 1.5f;
  // How near a counter's tray place a tray must stand at the start to be that counter's tray.
  static constexpr float kOnCounterDistance = 0.05f;

  // One slot: its point (the tray's child of the same order) and whether it is taken.
  struct TrayPlacer {
    engine::Ref<engine::GameObject> placerPoint;
    bool isOccupied = false;
    void ReadFields(engine::FieldReader& f);
  };

  int CounterId = 0;
  std::vector<engine::Ref<BankReceptionComputer>> allCounters;
  engine::Vec3 originalScale{1, 1, 1};
  bool isTransferring = false;
  std::vector<TrayPlacer> trayPlacers;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;
  // A tray bought from the catalog, new or rebuilt from the save, joins the vault registry.
  void OnNewSpawnItem() override;
  void OnSpawnSavedItem() override;

  // Slot queries; the last taken slot is the taken slot with the highest index.
  std::pair<engine::Transform*, int> GetAvailablePoint();
  void UnoccupyPoint(engine::Transform* point, int index);
  bool CheckMoneyInbox() const;
  bool CheckBoxFull() const;
  bool CheckForCash() const;
  bool CheckBoxEmpty() const;
  int GetLastOccupiedIndex();
  int GetLastIndexMoneyInbox();
  void activeNoteStack(int index);
  void deleteNoteStack(int index);
  void AssignCounterId(int id) { CounterId = id; }
  // The note stack in slot `index`, or null when the slot is out of range or its point holds none.
  engine::GameObject* NoteStackAt(int index) const;
  int SlotCount() const { return static_cast<int>(trayPlacers.size()); }

  // Counter link and carrying.
  void OnPressBox();
  void MoveTowardTargetPoint(engine::Transform* target);
  engine::Routine DelayedItemAssignment(float delay);

  // Transfers; each runs as a routine on this tray and calls onDone when it ends. The safe and the
  // source tray are held by handle, so one destroyed mid-transfer ends it cleanly.
  void PlacedMoneyInSafe(BankSafe& safe, std::function<void()> onDone);
  void PlacedMoneyInTray(BankSafe& safe, std::function<void()> onDone);
  void PlacedMoneyInTrayFromTray(MoneyBox& source, std::function<void()> onDone);
  void OnTransferComplete() { isTransferring = false; }

  // The stack now flying into `point` (a tray slot or a safe slot) from this tray's routines, or null.
  engine::GameObject* StackFlyingTo(const engine::GameObject* point) const;

  // Stack-moving routines.
  engine::Routine MoveToTarget(engine::Ref<engine::GameObject> stack, engine::Ref<engine::GameObject> target);
  engine::Routine MoveToTargetTaryPoint(engine::Ref<engine::GameObject> stack, engine::Ref<engine::GameObject> target);
  engine::Routine MoveSmoothlyToTarget(engine::Ref<engine::GameObject> target);

 private:
  engine::Routine MoveChildrenOneByOne(engine::Ref<BankSafe> safe, std::function<void()> onDone);
  engine::Routine CollectMoneyFromSafe(engine::Ref<BankSafe> safe, std::function<void()> onDone);
  engine::Routine MoveFromTrayToThisBox(engine::Ref<MoneyBox> source, std::function<void()> onDone);
  // Ends every transfer running on this tray: each stack in flight lands where it was going, the
  // vault is saved when asked, and every transfer's completion runs, so no flag stays set.
  void CutTransfers(bool save);
  // Lands flight `id` at its target (its routine ended or was cut off), saving the vault when asked.
  void LandFlight(int id, bool save = true);
  int StartTransfer(std::function<void()> onDone);
  void EndTransfer(int id);
  int FirstFreeSlot() const;
  engine::Transform* SlotPoint(int index) const;

  // A stack in flight toward one of this tray's slots or a safe slot: finished at once when the
  // tray's routines are cut off.
  struct Flight {
    int id = 0;
    engine::Ref<engine::GameObject> stack;
    engine::Ref<engine::GameObject> target;
    bool intoTray = true;
  };
  struct Transfer {
    int id = 0;
    std::function<void()> onDone;
  };
  std::vector<Flight> flights_;
  std::vector<Transfer> transfers_;
  int nextId_ = 1;
};

}  // namespace game
