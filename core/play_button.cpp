// The Play control, bound to MainMenu.OnPressPlay.
#include "core/play_button.h"

#include "core/main_menu.h"
#include "engine/core/component_registry.h"

namespace game {

REGISTER_COMPONENT(PlayButton);

void PlayButton::Press() {
  if (MainMenu::instance) MainMenu::instance->OnPressPlay();
}

}  // namespace game
