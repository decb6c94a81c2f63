// WithdrawNotes: one pressed note of a withdrawal, flown to the hand, through the counting machine to
// the table, or rejected into the drawer.
#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {

// Holds the goals and state that a note's routines share between stages. Each goal is read when
// its flight begins, so it has to be set before that stage, and a null goal ends the flight at
// once without blocking the stages after it.
class WithdrawNotes : public engine::Behaviour {
 public:
  static engine::Vec3 HandScale() { return {0.5f, 0.5f, 0.5f}; }
  static engine::Vec3 InletScale() { return {0.7f, 0.8f, 0.7f}; }
  static engine::Vec3 CountScale() { return {0.7f, 0.7f, 0.7f}; }
  static engine::Vec3 TableScale() { return {0.8f, 0.8f, 0.8f}; }

  // Must be set before Start, which launches the flight to it.
  engine::Ref<engine::GameObject> targetPoint;
  engine::Ref<engine::GameObject> countingMachinePoint;
  engine::Ref<engine::GameObject> countPoint;
  engine::Ref<engine::GameObject> FinalPoint;
  engine::Ref<engine::GameObject> drawerPoint;
  float moveSpeed = 2;
  std::function<void()> onReachedTarget;
  std::string newTexture;
  // Start overwrites this with the note's own scale.
  engine::Vec3 originalScale{1, 1, 1};
  // Empty unless the hover has been started and not yet stopped.
  engine::RoutineHandle breathingCoroutine;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;

  // Replaces all three goals, so a null argument clears the earlier one.
  void MoveNoteAgainToTarget(engine::Transform* machinePoint, engine::Transform* countPoint, engine::Transform* finalPoint);
  void onPressRej(engine::Transform* drawer);

 private:
  void StopHover();
  engine::Routine MoveAndFlipToTarget();
  engine::Routine BreathingEffect();
  engine::Routine MoveAndFlipToMachinePoint();
  engine::Routine ScaleYFrom10To120(float duration);
  engine::Routine MoveAndFlipToTablePoint();
  engine::Routine OnReject();
};

}  // namespace game
