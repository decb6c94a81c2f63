// The ticket machine's serving spot.
#include "bank/ticket_machine.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(TicketMachine);

void TicketMachine::ReadFields(engine::FieldReader& f) {
  BankMachines::ReadFields(f);
  f("ticketServingPoint", ticketServingPoint);
}

engine::Transform* TicketMachine::CheckServingPoint() const {
  if (isOccupie || !ticketServingPoint) return nullptr;
  return &ticketServingPoint->transform();
}

}  // namespace game
