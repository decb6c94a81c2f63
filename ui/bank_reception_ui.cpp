// The seated counter's overlay: switches and button forwarding.
#include "ui/bank_reception_ui.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"

namespace game {

BankReceptionUI* BankReceptionUI::instance = nullptr;
REGISTER_COMPONENT(BankReceptionUI);

void BankReceptionUI::ReadFields(engine::FieldReader&) {}
void BankReceptionUI::Awake() { engine::TakeNewestInstance(instance, this); }
void BankReceptionUI::Start() {}
void BankReceptionUI::OnDestroy() { engine::ReleaseInstance(instance, this); }

}  // namespace game
