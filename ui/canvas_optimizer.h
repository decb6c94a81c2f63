// CanvasOptimizer: switches a label in the world off while it is farther than `disableDistance`
// from the player or more than 60 degrees off the view, checked every half second.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

class CanvasOptimizer : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> playerTransform;  // found by the tag "Player" when not authored
  engine::Ref<engine::Camera> mainCamera;
  float disableDistance = 15;
  // The switched canvas; a world label drawn as text meshes has none, and then its text meshes
  // are what is switched.
  engine::Ref<engine::Canvas> canvasComponent;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void CheckVisibility();
  bool IsShown() const { return shown_; }

 private:
  void SetShown(bool shown);
  bool shown_ = true;
  bool hasLabels_ = false;
};

}  // namespace game
