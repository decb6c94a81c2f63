// The bank name field's character check: each typed character becomes its upper-case form.
#include "ui/uppercase_input_for_bank_name_customization.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"

namespace game {
REGISTER_COMPONENT(UppercaseInputForBankNameCustomization);

void UppercaseInputForBankNameCustomization::Awake() {
  auto* field = gameObject()->GetComponent<engine::InputField>();
  if (!field) return;
  field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
  };
}

}  // namespace game
