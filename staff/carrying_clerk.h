// CarryingClerk: a counter clerk that carries things on its hand point (trays, briefcases).
#pragma once
#include "engine/core/fields.h"
#include "staff/counter_clerk.h"

namespace game {

class CarryingClerk : public CounterClerk {
 public:
  engine::Ref<engine::GameObject> handHoldPoint;  // authored on the figure

  void ReadFields(engine::FieldReader& f) override {
    CounterClerk::ReadFields(f);
    f("handHoldPoint", handHoldPoint);
  }

 protected:
  // The item hangs from this clerk's hand point.
  bool HoldsInHand(const engine::GameObject* item) const;
  // The item hangs from the hand point at rest, carried without gravity.
  void TakeInHand(engine::GameObject& item);
  // The item leaves the hand and falls where the clerk stands, so it does not go with the figure.
  void SetDownWhereStanding(engine::GameObject* item);
};

}  // namespace game
