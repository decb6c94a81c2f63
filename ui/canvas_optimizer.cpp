// The distance and view test of a world label, and switching it with everything drawn below it.
#include "ui/canvas_optimizer.h"

#include "engine/core/camera.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace game {

// Switches a world label off when the player is too far away or the main camera looks elsewhere.
// Start fills in missing references and starts a repeating check; CheckVisibility decides, and
// SetShown runs only when the answer differs from shown_.
REGISTER_COMPONENT(CanvasOptimizer);

namespace {
constexpr float kCheckSeconds = 0.5f;
// cos 60°: the widest angle from the view direction at which the label still shows.
constexpr float kViewCone = 0.5f;
constexpr float kSamePlace = 0.00001f;
}  // namespace

void CanvasOptimizer::ReadFields(engine::FieldReader& f) {
  f("playerTransform", playerTransform)("disableDistance", disableDistance);
}

void CanvasOptimizer::Start() {
  if (!playerTransform) playerTransform = engine::Engine::Get().FindWithTag("Player");
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (!canvasComponent) canvasComponent = gameObject()->GetComponent<engine::Canvas>();
  hasLabels_ = !gameObject()->GetComponentsInChildren<engine::TextMesh>(true).empty();
  // Starting from the canvas's real state lets the first check correct it if needed. Without a
  // canvas the label is taken as shown.
  shown_ = canvasComponent ? canvasComponent->enabled() : true;
  InvokeRepeating([this] { CheckVisibility(); }, 0, kCheckSeconds);
}

void CanvasOptimizer::CheckVisibility() {
  if (!playerTransform || !mainCamera || (!canvasComponent && !hasLabels_)) return;
  const engine::Vec3 at = transform()->position();
  const engine::Transform& view = *mainCamera->transform();
  const engine::Vec3 offset = at - view.position();
  const float apart = glm::length(offset);
  // Dividing by a near-zero length is avoided. The zero direction gives a dot product of 0, below
  // the cone limit, so the label hides.
  const engine::Vec3 direction = apart > kSamePlace ? offset / apart : engine::Vec3{0, 0, 0};
  // A label 3 ahead and 4 aside gives 3/5 = 0.6 and passes. The distance is measured from the
  // player, not the camera.
  const bool visible = glm::dot(direction, view.forward()) >= kViewCone &&
                       glm::distance(at, playerTransform->transform().position()) <= disableDistance;
  if (visible != shown_) SetShown(visible);
}

void CanvasOptimizer::SetShown(bool shown) {
  shown_ = shown;
  if (canvasComponent) canvasComponent->SetEnabled(shown);
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) graphic->SetEnabled(shown);
  for (engine::TextMesh* label : gameObject()->GetComponentsInChildren<engine::TextMesh>(true)) label->SetEnabled(shown);
}

}  // namespace game
