// Facing the camera in use: a counter camera that is switched on wins over the player's.
#include "ui/bill_board.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

REGISTER_COMPONENT(BillBoard);

void BillBoard::ReadFields(engine::FieldReader& f) { f("playerCam", playerCam)("counterCameraTag", counterCameraTag); }

void BillBoard::Start() {
  if (playerCam) return;
  if (engine::Camera* main = engine::Camera::main()) playerCam = main->gameObject();
  else engine::log::Warning("No Main Camera found in the scene for BillBoard script.");
}

void BillBoard::Update() {
  targetCam = playerCam;
  // The few cameras are indexed by type; the tag picks the counter views among them.
  for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
    if (camera->isActiveAndEnabled() && camera->gameObject()->tag == counterCameraTag) {
      targetCam = camera->gameObject();
      break;
    }
  engine::GameObject* target = targetCam.get();
  if (!target) return;
  // Forward at the camera, then only the turn about the vertical is kept.
  const engine::Vec3 toCamera = target->transform().position() - transform()->position();
  if (std::hypot(toCamera.x, toCamera.z) < 1e-5f) return;
  transform()->SetEulerAngles({0, glm::degrees(std::atan2(toCamera.x, toCamera.z)), 0});
}

}  // namespace game
