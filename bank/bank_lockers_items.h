// BankLockersItems: a locker visitor's valuable on the counter that jumps into a briefcase slot when tapped.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class BankLockersItems : public engine::Behaviour {
 public:
  static constexpr float kPopTime = 0.1f;
  static constexpr float kMoveTime = 0.3f;
  static constexpr float kPopHeight = 0.5f;

  // Starts the move into the briefcase slot `target`.
  void OnInteract(engine::Transform* target);

 private:
  engine::Routine MoveToSlot(engine::Ref<engine::GameObject> target);
};

// A marker on the lockers' floor volumes carrying the locker's index.
class BankLockerTrigger : public engine::Behaviour {
 public:
  int lockerIndex = 0;
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
