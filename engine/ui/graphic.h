// Graphic: a drawn UI element with a colour; by default it catches touches (raycastTarget).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace engine {

class RectTransform;

// Its drawn fields (and its subclasses') say when they change, so a canvas's drawing is made
// again only then.
class Graphic : public Behaviour {
 public:
  Tracked<Color, Graphic> color{this, {1, 1, 1, 1}};
  bool raycastTarget = true;  // touches only; not drawn

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void OnDisable() override;
  RectTransform* rectTransform() const;
  // A drawn field changed.
  void MarkChanged();
};

}  // namespace engine
