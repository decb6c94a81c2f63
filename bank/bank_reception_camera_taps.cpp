// What a tap on the desk does, by the kind of object it lands on.
#include "bank/bank_reception_camera.h"

#include "engine/core/game_object.h"

namespace game {

void BankReceptionCamera::TapDeskObject(engine::GameObject&) {}

void BankReceptionCamera::ShowOnCountingMachine(int) {}

}  // namespace game
