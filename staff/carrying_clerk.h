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
};

}  // namespace game
