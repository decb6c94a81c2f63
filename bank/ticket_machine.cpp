// The ticket machine's serving spot and hover.
#include "bank/ticket_machine.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "premises/item_hands.h"

namespace game {

// Withholds the serving spot while the occupied flag is set, and reacts to hovering only with
// empty hands.
REGISTER_COMPONENT(TicketMachine);

void TicketMachine::ReadFields(engine::FieldReader& f) {
  BankMachines::ReadFields(f);
  f("ticketServingPoint", ticketServingPoint);
}

engine::Transform* TicketMachine::CheckServingPoint() const {
  // An unset point gives null too, so null alone does not prove the machine is occupied.
  if (isOccupie || !ticketServingPoint) return nullptr;
  return &ticketServingPoint->transform();
}

void TicketMachine::OnHoverItems() {
  if (HandsAreEmpty()) HoverAsMachine();
}

}  // namespace game
