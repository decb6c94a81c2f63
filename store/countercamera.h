// Countercamera: a till's own camera. It flies to the till's working pose when the player takes the
// till, and turns the player's taps into hits on the counter's objects: notes, belt products,
// keypad keys, and the shopper's cash or card.
#pragma once
#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

enum class CashCounterCameraState { Idle = 0, Default = 1, FocusCustomer = 2, GiveChange = 3, SwpieCard = 4, LeaveCounter = 5 };

// A key of the card machine's keypad on the counter.
class Calculatorbuttons : public engine::Behaviour {
 public:
  std::string buttonValue;
  void ReadFields(engine::FieldReader& f) override;
  void OnInteract(int id) const;
};

class Countercamera : public engine::Behaviour {
 public:
  float transitionSpeed = 1;
  CashCounterCameraState cashCounterCameraState = CashCounterCameraState::Idle;
  engine::Vec3 targetPosition{0, 0, 0};
  engine::Quat targetRotation{1, 0, 0, 0};
  float targetFOV = 60;
  float transitionVal = 0;
  std::function<void()> transitionCompleteAction;
  bool startTransition = false;
  int counterId = -1;
  engine::Ref<engine::GameObject> cameraPose;  // the till's working pose

  void ReadFields(engine::FieldReader& f) override;
  void Update() override;
  void InitializeData(int id) { counterId = id; }
  void SetCameraState(CashCounterCameraState state, std::function<void()> completion);
  void HandleTap(engine::Vec2 screenPoint);

 private:
  void StepTransition(float dt);
};

}  // namespace game
