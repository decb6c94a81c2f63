// Button presses.
#include "engine/ui/button.h"

#include "engine/core/component_registry.h"

namespace engine {

// Taps and scripted presses both go through Press, which checks interactability.
REGISTER_COMPONENT(Button);

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
