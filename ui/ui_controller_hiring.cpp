// The HUD's hire-placeholder offer, shown through its own panel.
#include "ui/hiring_rv_panel.h"
#include "ui/ui_controller.h"

namespace game {

// Passes a hiring offer to the HiringRVPanel singleton, moving the two callbacks along rather than
// copying them, and closes that panel on request. With no panel instance both calls do nothing, so
// neither callback runs from here.
void UIController::EnableHiringPanel(EmployeeType _type, const std::string& _name, float _dutyTime, int _requiredRV,
                                     std::function<void(const std::string&)> _success,
                                     std::function<void(const std::string&)> _failure) {
  if (HiringRVPanel::instance)
    HiringRVPanel::instance->Open(_type, _name, _dutyTime, _requiredRV, std::move(_success), std::move(_failure));
}

void UIController::OnCloseHiringRV() {
  if (HiringRVPanel::instance) HiringRVPanel::instance->Close();
}

}  // namespace game
