// Selectable: base of the controls a player operates; `interactable` and canvas groups gate them.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class Graphic;
class RectTransform;

// How a control's target graphic is tinted in each state.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  void ReadFields(FieldReader& f);
};

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
  ColorBlock colors;

  void ReadFields(FieldReader& f) override;
  // A control coming or going changes which graphics its canvas tints.
  void OnEnable() override;
  void OnDisable() override;
  // Interactable, active and enabled, and no canvas group above refuses interaction.
  bool IsInteractable() const;
  RectTransform* rectTransform() const;
  // The graphic this control tints, and the tint for its state.
  Graphic* TintedGraphic() const;
  Color Tint(bool pressed) const;
};

}  // namespace engine
