// Drag-to-look of a seated view.
#include "bank/bank_reception_camera_rotate.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"

namespace game {

REGISTER_COMPONENT(BankReceptionCameraRotate);

void BankReceptionCameraRotate::ReadFields(engine::FieldReader&) {}
void BankReceptionCameraRotate::Start() {}
void BankReceptionCameraRotate::Update() {}

}  // namespace game
