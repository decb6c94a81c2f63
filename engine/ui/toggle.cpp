// Toggle state changes.
#include "engine/ui/toggle.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"

namespace engine {

REGISTER_COMPONENT(Toggle);

void Toggle::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f("isOn", isOn_)("graphic", graphic);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  SyncGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::SyncGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
