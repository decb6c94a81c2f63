// The HUD's button sound (`UIController.uiButtonSound`), which the HUD's buttons and the desk
// objects a person taps at a counter play through the sound controller.
#pragma once

namespace game {

void PlayHudButtonSound();

}  // namespace game
