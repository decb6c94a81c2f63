// UIController: the vehicles' offer and controls.
#include "premises/playervehicle_interaction.h"
#include "ui/ui_controller.h"

namespace game {

// Passes the exit button on to the PlayervehicleInteraction singleton when there is one; the
// monetization panel call accepts its arguments and does nothing with them.
void UIController::EnableMonetizationRVPanel(const std::string&, const std::string&, int, float, int,
                                             std::function<void()>, std::function<void()>, int) {}

void UIController::OnPressExitVehicle() {
  if (PlayervehicleInteraction::instance) PlayervehicleInteraction::instance->OnExitVehicle();
}

}  // namespace game
