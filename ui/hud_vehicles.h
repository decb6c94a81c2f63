// HudVehicles: the HUD's vehicle offer (a locked vehicle's line and what a watched or failed video
// does) and the controls shown while the player rides.
#pragma once
#include <functional>
#include <string>

#include "core/ui_label.h"
#include "ui/hud_part.h"

namespace game {

class HudVehicles : public HudPart<HudVehicles> {
 public:
  using HudPart::HudPart;

  // The locked vehicle's offer panel.
  UiPanel HoverBoardRVPanel;
  // The vehicle controls shown while the player rides: the exit button.
  UiPanel vehicleControllerPanel;
  // The hovered locked vehicle's offer: its line and what a watched or failed video does.
  UiLabel vehicleOfferText;
  std::function<void()> vehicleOfferSuccess;
  std::function<void()> vehicleOfferFailure;
  void ReadFields(engine::FieldReader& f);

  // The vehicles: the offer of a locked one, its panel, and the controls while riding.
  void EnableMonetizationRVPanel(const std::string& _vehicleName, const std::string& icon, int vechicleType, float _time,
                                 int _rvCount, std::function<void()> _successAction, std::function<void()> _failure,
                                 int required);
  void ShowHoverbaordRVPanel(bool _status) { HoverBoardRVPanel.SetShown(_status); }
  void EnableVehicleControllerPanel(bool _state) { vehicleControllerPanel.SetShown(_state); }
  void OnPressExitVehicle();
  void OnPressWatchVehicleVideo();
};

}  // namespace game
