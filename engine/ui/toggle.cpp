// Toggle state changes.
#include "engine/ui/toggle.h"

#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace engine {

// Switches a toggle on or off and shows its graphic to match. A press goes through the
// interactability and group checks; setting the state directly skips them.
REGISTER_COMPONENT(Toggle);

void Toggle::ReadFields(FieldReader& f) {
  Selectable::ReadFields(f);
  f("isOn", isOn_)("graphic", graphic)("group", group);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // The state is already set when the group hears of it, and the group hears before this toggle's
  // listeners.
  if (ToggleGroup* g = group.get(); g && on) g->NotifyToggleOn(*this);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  SyncGraphic();
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  if (isOn_ && g && !g->allowSwitchOff) return;  // the group keeps one on
  SetIsOn(!isOn_);
}

void Toggle::SyncGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
