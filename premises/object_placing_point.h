// ObjectPlacingPoint: a plain marker holding one placing point.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class ObjectPlacingPoint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> placingPoint;  // authored
  void ReadFields(engine::FieldReader& f) override;
};

}  // namespace game
