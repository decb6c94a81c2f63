// HudMotel: the motel's room-request panel: a guest's request, and what assigning or declining a room
// does.
#pragma once
#include <functional>

#include "core/ui_label.h"
#include "ui/hud_part.h"

namespace game {

class HudMotel : public HudPart<HudMotel> {
 public:
  using HudPart::HudPart;

  // The panel and what its assign and decline buttons do for the guest now asking.
  UiPanel customerRequestPanel;
  std::function<void()> customerAssignmentAction;
  std::function<void()> customerDeclineAction;

  void ReadFields(engine::FieldReader& f);

  void EnableCustomerServingPanel(std::function<void()> _assignAction, std::function<void()> _declineAction);
  void DisableCustomerServingPanel() { customerRequestPanel.SetShown(false); }
  void OnHoldCustomer() { customerRequestPanel.SetShown(false); }
  void OnAssignRoomToCustomer();
  void OnDeclineRoomToCustomer();
};

}  // namespace game
