// Graphic: a drawn UI element with a colour; by default it catches touches (raycastTarget).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  void ReadFields(FieldReader& f) override;
  RectTransform* rectTransform() const;
};

}  // namespace engine
