// BankLockers: the registry of the locker room's lockers, indexed by their authored order.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class BankLockerPoint;

class BankLockers : public engine::Behaviour {
 public:
  struct Locker {
    engine::Ref<engine::GameObject> placementPoint;
    bool isOccupied = false;
    engine::Ref<BankLockerPoint> lockerScript;
  };

  static BankLockers* Instance;
  std::vector<Locker> lockers;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Adds the locker at its authored index (lockerOrder) so the list order never depends on which
  // object happened to start first; sets the point's lockerIndex.
  void RegisterLocker(BankLockerPoint* point);
  bool IsLockerOccupied(int index) const;
  void MarkLockerOccupied(int index);
  void MarkLockerUnoccupied(int index);
  std::pair<engine::Transform*, int> GetUnoccupiedLockerIndex() const;
  int GetOccupiedLockerCount() const;
  engine::Transform* GetAnyOccupiedLockerTransform();
  void PrintLockerStates() const;

 private:
  void SetOccupied(int index, bool occupied);
};

}  // namespace game
