// JoystickHoldReport: counts held time only while the stick gives a direction beyond its dead zone.
#include "premises/joystick_hold_report.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/joystick.h"
#include "ui/game_tutorial_manager.h"

namespace game {
REGISTER_COMPONENT(JoystickHoldReport);

void JoystickHoldReport::LateUpdate() {
  if (reported) return;
  auto* joystick = gameObject()->GetComponent<engine::Joystick>();
  if (!joystick || !joystick->IsHeld() || glm::length(joystick->Direction()) <= joystick->deadZone) return;
  holdTimer += engine::GameTime().deltaTime();
  if (holdTimer < kHoldTime) return;
  reported = true;
  holdTimer = 0;
  if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete("Control_T0", "Controls_T0_Move");
  joystick->Release();
}

}  // namespace game
