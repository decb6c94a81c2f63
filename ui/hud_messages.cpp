// The HUD's message line, hover label, interact button and popup.
#include "ui/hud_messages.h"

#include <map>

#include "engine/core/fields.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Shows the HUD's short-lived texts and its icons. Icon names, picked by index from the part's
// lists, pass through one table that turns them into picture paths. The message line and the popup
// both hide themselves after a delay run by the hub, but only the popup keeps a flag that turns
// new requests away while it is up.
constexpr float kInstructionSeconds = 3;

void ShowSprite(engine::Image* image, const std::string& iconName) {
  if (image) image->sprite = HudMessages::IconSprite(iconName);
}
}  // namespace

void HudMessages::ReadFields(engine::FieldReader& f) {
  f("instructionsText", instructionsText)("hoverItemNameText", hoverItemNameText)("hoverIcon", hoverIcon);
  f("pickButtonIconImage", pickButtonIconImage);
  f("pickButton", pickButton)("notificationPopupPanel", notificationPopupPanel)("notEnoughCashPanel", notEnoughCashPanel);
}

std::string HudMessages::IconSprite(const std::string& iconName) {
  // Built on the first call and shared by later ones.
  static const std::map<std::string, std::string, std::less<>> kIcons = {
      {"General", "icons/hover_general.png"}, {"Warning", "icons/hover_warning.png"},
      {"Tools", "icons/hover_tools.png"},     {"GameStore", "icons/hover_store.png"},
      {"Interact", "icons/interact.png"},     {"InHand", "icons/in_hand.png"}};
  auto it = kIcons.find(iconName);
  // An unknown name gives an empty path instead of an error.
  return it != kIcons.end() ? it->second : std::string();
}

void HudMessages::DisplayInstructions(const std::string& _instruction) {
  instructionsText.Show(_instruction);
  hub.Invoke([this] { TurnOffInstruction(); }, kInstructionSeconds);
}

void HudMessages::TurnOffInstruction() { instructionsText.Set(false, ""); }

// Has three outcomes for the icon: Unknown hides it, a type inside the name list shows its
// picture, and a type outside the list leaves the icon as it was. The label is set in each case.
void HudMessages::DisplayHoverObjectName(const std::string& _name, bool _enableParent, HoverInstructionType _type) {
  hoverItemNameText.Set(_enableParent, _name);
  const int index = static_cast<int>(_type);
  if (_type == HoverInstructionType::Unknown) {
    hoverIcon.SetShown(false);
  } else if (index >= 0 && index < static_cast<int>(hoverInsImgs.size())) {
    hoverIcon.SetShown(true);
    hoverIconName = hoverInsImgs[static_cast<size_t>(index)];
    ShowSprite(hoverIcon.panel ? hoverIcon.panel->GetComponent<engine::Image>() : nullptr, hoverIconName);
  }
}

void HudMessages::OnChangeInteraction(int _index, bool _enable) {
  pickButton.SetShown(_enable);
  // An index outside the list keeps the last picture, so the button can be shown or hidden without
  // choosing an icon.
  if (_index >= 0 && _index < static_cast<int>(interactButtons.size()))
  {
    pickButtonIcon = interactButtons[static_cast<size_t>(_index)];
    ShowSprite(pickButtonIconImage, pickButtonIcon);
  }
}

void HudMessages::SetPickBtnColor(engine::Color _color) {
  // The tint is stored even when there is no image to colour.
  pickButtonColor = _color;
  if (pickButton.panel)
    if (auto* image = pickButton.panel->GetComponent<engine::Image>()) image->color = _color;
}

void HudMessages::EnablePopupNotification(const std::string& _msg, float _waitTime) {
  if (notificationRoutineRunning) return;
  notificationPopupPanel.Show(_msg);
  notificationRoutineRunning = true;
  hub.StartRoutine(HidePopupAfter(_waitTime));
}

engine::Routine HudMessages::HidePopupAfter(float seconds) {
  co_await engine::Wait{seconds};
  notificationPopupPanel.Hide();
  // Until this line runs, EnablePopupNotification drops its calls, so the routine has to reach its
  // end before another popup can appear.
  notificationRoutineRunning = false;
}

}  // namespace game
