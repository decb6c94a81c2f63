// The motel's room-request panel.
#include "ui/hud_motel.h"

#include "engine/core/fields.h"
#include "ui/ui_controller.h"

namespace game {

// Holds the assign and decline actions of the latest request and runs them on the button presses;
// assigning leaves hiding the panel to others, while declining hides it once its action has
// returned.
void HudMotel::ReadFields(engine::FieldReader& f) {
  f("customerRequestPanel", customerRequestPanel);
}

void HudMotel::EnableCustomerServingPanel(std::function<void()> _assignAction, std::function<void()> _declineAction) {
  customerAssignmentAction = std::move(_assignAction);
  customerDeclineAction = std::move(_declineAction);
  customerRequestPanel.SetShown(true);
}

void HudMotel::OnAssignRoomToCustomer() {
  // Calling an empty std::function throws, so an unset action is skipped.
  if (customerAssignmentAction) customerAssignmentAction();
}

void HudMotel::OnDeclineRoomToCustomer() {
  if (customerDeclineAction) customerDeclineAction();
  customerRequestPanel.SetShown(false);
}

}  // namespace game
