// The Home control, bound to UIController.OnPressHome.
#include "ui/home_button.h"

#include "engine/core/component_registry.h"
#include "ui/ui_controller.h"

namespace game {

REGISTER_COMPONENT(HomeButton);

void HomeButton::Press() {
  if (UIController::instance) UIController::instance->OnPressHome();
}

}  // namespace game
