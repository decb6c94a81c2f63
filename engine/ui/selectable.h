// Selectable: base of the controls a player operates; `interactable` and canvas groups gate them.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class Graphic;
class RectTransform;

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;

  void ReadFields(FieldReader& f) override;
  // Interactable, active and enabled, and no canvas group above refuses interaction.
  bool IsInteractable() const;
  RectTransform* rectTransform() const;
};

}  // namespace engine
