// The counter camera's glide, desk taps and payout count-up.
#include "bank/bank_reception_camera.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(BankReceptionCamera);

void BankReceptionCamera::ReadFields(engine::FieldReader&) {}
void BankReceptionCamera::Update() {}

}  // namespace game
