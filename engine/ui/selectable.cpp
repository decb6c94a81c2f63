// Selectable's interactability.
#include "engine/ui/selectable.h"

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Decides whether a control can be operated and which colour its graphic takes. The tint asks for
// interactability first, which combines the control's own flag, its active state and its canvas
// groups. Enabling and disabling both report a draw change to the canvas above.
void ColorBlock::ReadFields(FieldReader& f) {
  f("normalColor", normalColor)("pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Selectable::ReadFields(FieldReader& f) {
  f("interactable", interactable)("targetGraphic", targetGraphic)("colors", colors);
}

void Selectable::OnEnable() { Canvas::MarkDrawChangedAbove(gameObject()); }

// The qualified call stays in this class, so disabling a derived control doesn't run its OnEnable
// override.
void Selectable::OnDisable() { Selectable::OnEnable(); }

Graphic* Selectable::TintedGraphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject()->GetComponent<Graphic>();
}

Color Selectable::Tint(bool pressed) const {
  // Checked before pressed, so a control disabled while held shows the disabled colour.
  if (!IsInteractable()) return colors.disabledColor;
  return pressed ? colors.pressedColor : colors.normalColor;
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::On(*gameObject()).interactable;
}

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(*gameObject()); }

}  // namespace engine
