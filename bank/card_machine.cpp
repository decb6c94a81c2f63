// The ID scanner's wear, breakage, repair and saved flag.
#include "bank/card_machine.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(CardMachine);

void CardMachine::ReadFields(engine::FieldReader&) {}
void CardMachine::Awake() {}
void CardMachine::Start() {}
void CardMachine::Update() {}
void CardMachine::OnDestroy() {}
void CardMachine::OnHoverItems() {}
void CardMachine::OnInteract() {}

}  // namespace game
