// The parts of the vault's saved record: safe slots, tray slots, ID scanners and lockers.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace game {

// What a safe slot, a tray slot and a locker each save after their index: the occupied flag and
// the pose of what sits there.
struct SlotPose {
  bool isOccupied = false;
  engine::Vec3 position{0, 0, 0};
  engine::Quat rotation{0, 0, 0, 0};
  engine::Vec3 scale{0, 0, 0};
  template <class V>
  void DescribePose(V& v) {
    v("isOccupied", isOccupied);
    v("position", position);
    v("rotation", rotation);
    v("scale", scale);
  }
};

struct SafePlacedItemData : SlotPose {
  static constexpr const char* kClassName = "SafePlacedItemData";
  int safePointIndex = 0;
  template <class V>
  void Describe(V& v) {
    v("safePointIndex", safePointIndex);
    DescribePose(v);
  }
};

struct BankSafeData {
  static constexpr const char* kClassName = "BankSafeData";
  int safeIndex = 0;
  std::vector<SafePlacedItemData> placedItems;
  template <class V>
  void Describe(V& v) {
    v("safeIndex", safeIndex);
    v("placedItems", placedItems);
  }
};

struct MoneyBoxPlacedItemData : SlotPose {
  static constexpr const char* kClassName = "MoneyBoxPlacedItemData";
  int trayIndex = 0;
  template <class V>
  void Describe(V& v) {
    v("trayIndex", trayIndex);
    DescribePose(v);
  }
};

struct MoneyBoxData {
  static constexpr const char* kClassName = "MoneyBoxData";
  int moneyBoxIndex = 0;
  std::vector<MoneyBoxPlacedItemData> placedItems;
  template <class V>
  void Describe(V& v) {
    v("moneyBoxIndex", moneyBoxIndex);
    v("placedItems", placedItems);
  }
};

struct CardMachineData {
  static constexpr const char* kClassName = "CardMachineData";
  std::string machineID;
  bool machineDamaged = false;
  template <class V>
  void Describe(V& v) {
    v("machineID", machineID);
    v("machineDamaged", machineDamaged);
  }
};

struct BankLockerData : SlotPose {
  static constexpr const char* kClassName = "BankLockerData";
  int lockerIndex = 0;
  template <class V>
  void Describe(V& v) {
    v("lockerIndex", lockerIndex);
    DescribePose(v);
  }
};

}  // namespace game
