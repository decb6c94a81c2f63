// AtmMachine: a placed ATM: the spot where one visitor at a time stands, its balance and its claims.
#pragma once
#include <utility>

#include "bank/bank_machines.h"
#include "engine/core/ref.h"

namespace game {

class AtmMachine : public BankMachines {
 public:
  int minDeduction = 10;
  int maxDeduction = 50;
  engine::Ref<engine::GameObject> atmServingPoint;
  bool isOccupie = false;  // a visitor has been sent here
  bool inUse = false;      // a visitor is using it
  bool OnHover = false;    // the crosshair rests on it
  bool inEmployeeUse = false;  // an ATM officer has claimed it for refilling

  AtmMachine() { machineType = MachineType::AtmMachine; }
  void ReadFields(engine::FieldReader& f) override;

  // Takes the spot when the ATM is free and holds cash: (the spot, this ATM); else (null, null).
  std::pair<engine::Transform*, AtmMachine*> GetServingPoint();
  void FreeServingPoint() { isOccupie = inUse = false; }
  void addCash(int cash);
  bool onHover() const { return OnHover; }
};

}  // namespace game
