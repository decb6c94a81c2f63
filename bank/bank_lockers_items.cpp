// BankLockersItems: a valuable's pop-up and half-turning flight into a briefcase slot.
#include "bank/bank_lockers_items.h"

#include <algorithm>

#include "bank/vault_steps.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace game {
// Carries a tapped item into a slot over several frames: a short rise, a glide with a half turn,
// then parenting to the slot and a tutorial report. OnInteract starts the routine, which rechecks
// its target between frames because the slot can disappear during the flight. The trigger type
// only holds an index read from its fields.
REGISTER_COMPONENT(BankLockersItems);
REGISTER_COMPONENT(BankLockerTrigger);

void BankLockerTrigger::ReadFields(engine::FieldReader& f) { f("lockerIndex", lockerIndex); }

void BankLockersItems::OnInteract(engine::Transform* target) {
  if (target) StartRoutine(MoveToSlot(target->gameObject()));
}

engine::Routine BankLockersItems::MoveToSlot(engine::Ref<engine::GameObject> target) {
  engine::Transform& s = *transform();
  const engine::Vec3 start = s.position();
  const engine::Quat flip = s.rotation() * engine::EulerDegrees({0, 180, 0});
  const engine::Vec3 peak = start + engine::Vec3(0, kPopHeight, 0);
  for (float t = 0; t < 1;) {
    // With frames of 0.03 s, t goes 0.3, 0.6, 0.9, 1.2; the clamp below turns the overshoot into
    // exactly the peak.
    t += engine::GameTime().deltaTime() / kPopTime;
    s.SetPosition(glm::mix(start, peak, std::clamp(t, 0.f, 1.f)));
    co_await engine::NextFrame{};
  }
  const engine::Vec3 from = s.position();
  const engine::Quat fromRot = s.rotation();
  for (float t = 0; t < 1 && target;) {
    t += engine::GameTime().deltaTime() / kMoveTime;
    const float k = std::clamp(t, 0.f, 1.f);
    // The slot's position is read again each frame, so the item still arrives if the slot moves.
    s.SetPositionAndRotation(glm::mix(from, target->transform().position(), k), glm::slerp(fromRot, flip, k));
    co_await engine::NextFrame{};
  }
  // The loop also ends when the target vanishes, and then there is nothing to attach to.
  if (!target) co_return;
  s.SetPositionAndRotation(target->transform().position(), target->transform().rotation());
  s.SetParent(&target->transform(), true);
  CompleteTutorialStep("Serve_LockerCustomer", "Locker_Customer", "Pick_Jewelry");
}

}  // namespace game
