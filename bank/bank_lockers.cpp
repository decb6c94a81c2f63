// BankLockers: locker registration in authored order, occupancy with its immediate save, the
// per-frame check for briefcases taken back out, and emptying a locker for a withdrawal.
#include "bank/bank_lockers.h"

#include <algorithm>

#include "bank/bank_brief_case.h"
#include "bank/bank_locker_manager.h"
#include "bank/bank_locker_point.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"

namespace game {
// Keeps the lockers in one list whose positions are the indexes used by callers and by each
// point's lockerIndex. Points enter through RegisterLocker, which can shift later entries, so an
// index is dependable once registration is over. Marking a locker goes through SetOccupied, which
// saves at once. Update compares the occupied flags with the children of each placement point and
// frees lockers that have become empty, while GetAnyOccupiedLockerTransform empties one on
// request.
REGISTER_COMPONENT(BankLockers);

BankLockers* BankLockers::Instance = nullptr;

namespace {
// Without a BankLockerManager the flag still changes in memory, but no save is requested.
void SaveLockers() {
  if (BankLockerManager* vault = BankLockerManager::instance) SaveChangeNow([vault] { return vault->SaveLockerStates(); });
}
}  // namespace

void BankLockers::Awake() { engine::KeepFirstInstance(Instance, this); }
void BankLockers::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void BankLockers::RegisterLocker(BankLockerPoint* point) {
  if (!point) return;
  // Sorted by the authored order, so the saved record's indexes mean the same lockers on every run
  // whichever locker happens to start first; unordered lockers go last, in registration order.
  auto before = [](const BankLockerPoint* a, const BankLockerPoint* b) {
    // A negative order goes before nobody, so the search below runs to the end and appends. With
    // orders 0, 2, -1 in the list, a new 1 stops at the 2 and gives 0, 1, 2, -1. An equal order
    // lands after the existing one because the comparison is strict.
    if (a->lockerOrder < 0) return false;
    return b->lockerOrder < 0 || a->lockerOrder < b->lockerOrder;
  };
  auto at = std::find_if(lockers.begin(), lockers.end(),
                         [&](const Locker& l) { return l.lockerScript && before(point, l.lockerScript.get()); });
  lockers.insert(at, Locker{point->placementPoint, false, point});
  // An insertion moves the lockers behind it by one place, so the whole list is renumbered and not
  // just the new entry.
  for (size_t i = 0; i < lockers.size(); ++i)
    if (lockers[i].lockerScript) lockers[i].lockerScript->lockerIndex = static_cast<int>(i);
}

bool BankLockers::IsLockerOccupied(int index) const {
  // An index outside the list reads as occupied, so a caller looking for room does not take it for
  // a free locker.
  if (index < 0 || index >= static_cast<int>(lockers.size())) return true;
  return lockers[index].isOccupied;
}

void BankLockers::SetOccupied(int index, bool occupied) {
  if (index < 0 || index >= static_cast<int>(lockers.size())) return;
  lockers[index].isOccupied = occupied;
  SaveLockers();
}

void BankLockers::MarkLockerOccupied(int index) { SetOccupied(index, true); }
void BankLockers::MarkLockerUnoccupied(int index) { SetOccupied(index, false); }

// Picks the lowest free index and reserves nothing: until the caller marks it occupied, the next
// call returns the same locker. With none free the result is a null transform and -1.
std::pair<engine::Transform*, int> BankLockers::GetUnoccupiedLockerIndex() const {
  for (size_t i = 0; i < lockers.size(); ++i)
    if (!lockers[i].isOccupied && lockers[i].placementPoint)
      return {&lockers[i].placementPoint->transform(), static_cast<int>(i)};
  return {nullptr, -1};
}

int BankLockers::GetOccupiedLockerCount() const {
  return static_cast<int>(std::count_if(lockers.begin(), lockers.end(), [](const Locker& l) { return l.isOccupied; }));
}

void BankLockers::Update() {
  for (size_t i = 0; i < lockers.size(); ++i) {
    Locker& locker = lockers[i];
    // A locker whose briefcase is still sliding in is taken already: the slide fills it.
    if (!locker.isOccupied || !locker.placementPoint || locker.placementPoint->transform().childCount() > 0) continue;
    if (locker.lockerScript && locker.lockerScript->isTransferring) continue;
    // Clearing the flag also ends the check for this locker, so one removal causes one save and
    // not one per frame.
    MarkLockerUnoccupied(static_cast<int>(i));
    if (locker.lockerScript && locker.lockerScript->myCollider) locker.lockerScript->myCollider->SetEnabled(true);
  }
}

engine::Transform* BankLockers::GetAnyOccupiedLockerTransform() {
  for (size_t i = 0; i < lockers.size(); ++i) {
    Locker& locker = lockers[i];
    if (!locker.isOccupied || !locker.placementPoint) continue;
    engine::GameObject* point = locker.placementPoint.get();
    std::vector<BankBriefCase*> cases = point->GetComponentsInChildren<BankBriefCase>(true);
    engine::log::Info("Locker {} has {} BankBriefCase(s)", point->name, cases.size());
    // A locker flagged occupied but holding no briefcase is left as it is, and the search goes on
    // to the next.
    if (cases.empty()) continue;
    // Written directly instead of through SetOccupied, so the single save comes after the cases
    // are gone and the collider is back on.
    locker.isOccupied = false;
    for (BankBriefCase* briefCase : cases) {
      engine::log::Info("Destroying: {}", briefCase->gameObject()->name);
      // Detached first, so the placement point stops counting the case as its child regardless of
      // when the destruction takes effect.
      briefCase->transform()->SetParent(nullptr, true);
      engine::Destroy(briefCase->gameObject());
    }
    if (BankLockerPoint* lockerPoint = point->GetComponentInParent<BankLockerPoint>()) {
      if (lockerPoint->myCollider) lockerPoint->myCollider->SetEnabled(true);
      engine::log::Info("✅ Re-enabled collider on: {}", lockerPoint->gameObject()->name);
    }
    SaveLockers();
    return &point->transform();
  }
  engine::log::Info("❌ No occupied locker with BankBriefCase found");
  return nullptr;
}

void BankLockers::PrintLockerStates() const {
  for (size_t i = 0; i < lockers.size(); ++i)
    engine::log::Info("Locker {}: {}", i, lockers[i].isOccupied ? "Occupied" : "Empty");
}

}  // namespace game
