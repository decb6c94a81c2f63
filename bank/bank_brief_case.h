// BankBriefCase: a locker visitor's briefcase with slots for valuables and a lid, carried to a locker.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "premises/interactable_objects.h"
#include "bank/vault_carry_item.h"

namespace game {

// One slot of a briefcase; never freed, since every visitor gets a fresh briefcase.
struct BriefcasePlacingPoint {
  engine::Ref<engine::GameObject> pointTransform;
  bool isOccupied = false;
  void ReadFields(engine::FieldReader& f);
};

class BankBriefCase : public VaultCarryItem {
 public:
  static constexpr const char* kSpawnPointName = "BriefCaseSpawnedPoint";
  static constexpr const char* kFillFirst = "Fill The BriefCase First";
  static constexpr const char* kAlreadyPicked = "Item Already Picked";
  static constexpr const char* kHover = "Tap to Pick BriefCase!";

  bool isBriefCaseFull = false;
  engine::Ref<engine::GameObject> briefCaseDoor;
  std::vector<BriefcasePlacingPoint> placingPoints;

  void ReadFields(engine::FieldReader& f) override;
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  void openDoor(float angle, float time);
  bool CheckBriefCaseStatus() const;
  engine::Transform* GetAvailablePointAndMarkOccupied();

 protected:
  // A briefcase that is not free-placed leaves any parent when dropped.
  void AfterBaseThrow() override;

 private:
  // Still lying at a counter's briefcase spawn point.
  bool LiesAtCounter() const;
  engine::Routine OpenDoorRoutine(float angle, float time);
  engine::RoutineHandle doorRoutine_;
};

}  // namespace game
