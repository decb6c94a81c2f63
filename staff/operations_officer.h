// OperationsOfficer: the hired clerk of the bank's locker counter; it carries deposited briefcases
// to free lockers.
#pragma once
#include "staff/carrying_clerk.h"

namespace game {

class OperationsOfficer : public CarryingClerk {
 public:
  static constexpr int kBankCounter = 3;
  static constexpr float kTurnAtRest = 1.0f;
  static constexpr float kLockerReach = 2.0f;

  engine::Ref<engine::GameObject> briefCaseOnCounter;
  engine::Ref<engine::GameObject> briefCaseInHand;
  engine::Ref<engine::GameObject> LockerPoint;
  int LockerIndex = -1;
  int counterId = -1;
  engine::Ref<engine::GameObject> bankLockerReception;

  OperationsOfficer() { employeeName = "Operations Officer"; }
  int BankCounterIndex() const override { return kBankCounter; }
  StaffRoleManagerBase* RoleManager() const override;

  void GetCounterRef(engine::GameObject* counter, int id) {
    bankLockerReception = counter;
    counterId = id;
  }
  void GetBriefCase(engine::GameObject* BriefCase) { briefCaseOnCounter = BriefCase; }
  void GetLockerPoint(engine::GameObject* lockerpoint, int index) {
    LockerPoint = lockerpoint;
    LockerIndex = index;
  }

  void PickBriefCase();
  void PickUpBriefCaseFromCounter();
  void MoveTowardLocker();
  void PlaceBriefCaseInLocker();

 protected:
  void TripStep() override;
  // An officer sent away with the briefcase in hand stores it before it goes.
  void UnRegisterWithWorkManager() override;
  // An officer back at work still holding the briefcase (no locker was free) stores it or sets it down.
  void OnArrivedAtWork() override;

 private:
  // A briefcase still in hand goes into the locker it was for (or the first free one), else down
  // where the officer stands for the player to carry, so it never leaves with the figure.
  void ReturnHeldBriefCase();
};

}  // namespace game
