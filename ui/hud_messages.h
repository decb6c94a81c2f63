// HudMessages: the HUD's message line, hover label and icon, interact button, popup and
// not-enough-cash panel.
#pragma once
#include <string>
#include <vector>

#include "core/hover_instruction_type.h"
#include "core/ui_label.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "ui/hud_part.h"

namespace game {

class HudMessages : public HudPart<HudMessages> {
 public:
  using HudPart::HudPart;

  // The message line.
  UiLabel instructionsText;
  // The hover label and its icon (a name from `hoverInsImgs`).
  UiLabel hoverItemNameText;
  UiPanel hoverIcon;
  std::string hoverIconName;
  std::vector<std::string> hoverInsImgs = {"General", "Warning", "Tools", "GameStore"};
  // The interact button: shown, its icon and tint.
  UiPanel pickButton;
  std::string pickButtonIcon;
  engine::Color pickButtonColor{1, 1, 1, 1};
  std::vector<std::string> interactButtons = {"Interact", "InHand"};
  // The interact button's picture, showing `pickButtonIcon`.
  engine::Ref<engine::Image> pickButtonIconImage;
  // The popup and the not-enough-cash panel.
  UiLabel notificationPopupPanel;
  UiPanel notEnoughCashPanel;
  bool notificationRoutineRunning = false;

  // The picture under assets/ that draws an icon name of `hoverInsImgs` or `interactButtons`.
  static std::string IconSprite(const std::string& iconName);

  void ReadFields(engine::FieldReader& f);

  // Each call hides its own line 3 s later; no call cancels an earlier one.
  void DisplayInstructions(const std::string& _instruction);
  void DisplayHoverObjectName(const std::string& _name, bool _enableParent, HoverInstructionType _type);
  void OnChangeInteraction(int _index, bool _enable);
  void SetPickBtnColor(engine::Color _color);
  // Ignored entirely while a popup is showing.
  void EnablePopupNotification(const std::string& _msg, float _waitTime);
  void EnableNoCashPanel() { notEnoughCashPanel.SetShown(true); }

 private:
  void TurnOffInstruction();
  engine::Routine HidePopupAfter(float seconds);
};

}  // namespace game
