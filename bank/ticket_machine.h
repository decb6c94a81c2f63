// TicketMachine: a placed ticket machine and the spot where one visitor at a time takes a ticket.
#pragma once
#include "bank/bank_machines.h"
#include "engine/core/ref.h"

namespace game {

class TicketMachine : public BankMachines {
 public:
  engine::Ref<engine::GameObject> ticketServingPoint;
  bool isOccupie = false;
  bool inUse = false;

  TicketMachine() { machineType = MachineType::TicketMachine; }
  void ReadFields(engine::FieldReader& f) override;

  // The spot, or null while a visitor has it.
  engine::Transform* CheckServingPoint() const;
  void OccupiedServingPoint() { isOccupie = inUse = true; }
  void FreeServingPoint() { isOccupie = inUse = false; }
  bool MachineInUse() const override { return inUse; }

  void OnHoverItems() override;
};

}  // namespace game
