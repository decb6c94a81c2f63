// BankMachines: what every placeable bank machine (ATM, ticket machine) shares: its kind and balance.
#pragma once
#include "premises/item_pickand_place.h"

namespace game {

enum class MachineType { AtmMachine = 0, TicketMachine = 1 };

class BankMachines : public ItemPickandPlace {
 public:
  MachineType machineType = MachineType::AtmMachine;
  int totalBalance = 300;

  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
