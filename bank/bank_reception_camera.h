// BankReceptionCamera: a counter's own camera: the glide between the player's view and the desk
// view, desk taps turned into rays, and the payout count-up.
#pragma once
#include <functional>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class BankReceptionComputer;

enum class BankReceptionCounterCameraState { Default = 0, Enter = 1, Exit = 2 };

class BankReceptionCamera : public engine::Behaviour {
 public:
  engine::Ref<BankReceptionComputer> ReceptionComputer;
  float transitionSpeed = 1;
  BankReceptionCounterCameraState bankReceptionCounterCameraState = BankReceptionCounterCameraState::Default;
  engine::Vec3 targetPosition{0, 0, 0};
  engine::Quat targetRotation{1, 0, 0, 0};
  float targetFOV = 60;
  float transitionVal = 0;
  std::function<void()> transitionCompleteAction;
  bool startTransition = false;
  engine::Ref<engine::GameObject> currentInteractingObj;
  engine::Ref<engine::GameObject> noteInhand;
  int counterId = -1;
  engine::Ref<engine::GameObject> NoteStack;
  bool interactNote = false;
  bool MoveTowardMachine = false;
  bool countingStop = false;
  int noteInHandIndex = -1;

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;

  // Asks for a glide; the same state again is ignored, its action included.
  void SetCameraState(BankReceptionCounterCameraState state, std::function<void()> completeAction);
  // Sends the deposit note stack into a tray slot.
  void NoteMoveTowardMoneyBoxPoint(engine::GameObject* targetPoint);
  // Counts the HUD's handed-out sum up on the screens over 2 seconds.
  void checkCounting();
  void currentNoteInHand(engine::GameObject* note) { noteInhand = note; }
  void OnPressItems() {}
  void HandleExitState();

  // One desk tap at a screen point (pixels, origin bottom-left); dropped during a glide.
  void HandleTap(engine::Vec2 screenPoint);

 private:
  void SetTargets(BankReceptionCounterCameraState state);
  void StepTransition(float dt);
  engine::Routine CountUp(int target, float duration);
  void ShowCount(int value);
  // The desk object's own kind decides what a tap does (its parents are not asked).
  void TapDeskObject(engine::GameObject& object);
  void ShowOnCountingMachine(int value);
  engine::Camera* OwnCamera() const;
};

}  // namespace game
