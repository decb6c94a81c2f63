// Employeestate: the one state machine every hired staff member follows (values are saved).
#pragma once
#include "engine/core/enum_count.h"
#include "engine/core/state_steps.h"

namespace game {

enum class Employeestate {
  MovingToWorkPlace = 0,
  Waiting = 1,
  Serving = 2,
  MovingToRestingPlace = 3,
  Rest = 4,
  Leaving = 5,
  SwitchingAgentSurface = 6,
  WaitingForWorkPlaceToUnlock = 7,
  PickCashBox = 8,
  MoveTowardSafe = 9,
  PlaceMoneyInSafe = 10,
  MoveBackTowardWorkPoint = 11,
  PlaceMoneyBoxOnCounter = 12,
  PickMoneyFromSafe = 13,
  PickBriefCase = 14,
  MoveTowardLocker = 15,
  PlacedBriefCaseInLocker = 16,
};

inline constexpr int kEmployeestateCount = engine::EnumCount<Employeestate>();

// The carrying clerks' trips (the cash tray to a safe, a briefcase to a locker): only those clerks'
// own tables have steps for them.
inline constexpr engine::NothingToDoIn kTripStates{
    Employeestate::PickCashBox, Employeestate::MoveTowardSafe, Employeestate::PlaceMoneyInSafe,
    Employeestate::MoveBackTowardWorkPoint, Employeestate::PlaceMoneyBoxOnCounter, Employeestate::PickMoneyFromSafe,
    Employeestate::PickBriefCase, Employeestate::MoveTowardLocker, Employeestate::PlacedBriefCaseInLocker};

}  // namespace game
