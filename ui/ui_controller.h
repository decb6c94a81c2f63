// UIController: the game scene's HUD hub: the message line, hover label, interact button, popup,
// counters with their animations, level bar, clock, countdown, saving badge and view switches.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/ui_label.h"

namespace game {

enum class HoverInstructionType { Unknown = -1, General = 0, Warning = 1, Tools = 2, GameStore = 3 };

// A change text beside a counter, faded in and out by its animator's "fade".
struct HudChangeText : UiLabel {
  int fade = 0;
};

class UIController : public engine::Behaviour {
 public:
  static UIController* instance;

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
  // The picture under assets/ that draws an icon name of `hoverInsImgs` or `interactButtons`.
  static std::string IconSprite(const std::string& iconName);
  // The popup and the not-enough-cash panel.
  UiLabel notificationPopupPanel;
  UiPanel notEnoughCashPanel;
  // The counters, their containers and change texts.
  UiLabel CashText{true};
  UiLabel BlitzText{true};
  UiPanel cashContainer{true};
  UiPanel blitzContainer{true};
  HudChangeText CashTextAnimation;
  HudChangeText BlitzTextAnimation;
  HudChangeText XPTextAnimation;
  // The level bar and its lines.
  float xpBar = 0;
  engine::Ref<engine::Image> xpBarImage;
  UiLabel motelLevelText{true};
  UiLabel XPText{true};
  // The clock.
  float displayedTime = 0;
  int displayedDay = 0;
  UiLabel timeDisplay{true};
  UiLabel dayDisplay{true};
  std::array<std::string, 7> daysOfWeek = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
  // The interstitial countdown label.
  UiLabel adsTimerDisplay;
  // The saving badge (its animator's "Display"), message and spinner.
  UiPanel savingNotification;
  UiLabel savingNotificationText{true};
  int savingNotificationType = 0;
  UiPanel savingSpinner;
  // The progress strip, the waiting-visitors badge and the old tutorial's strip.
  UiLabel gameProgressContainer;
  UiLabel bankCustomerWaitingText;
  UiLabel tutorialPanelText;
  // First-person controls and counter view.
  UiPanel fpsModePanel{true};
  UiPanel counterModePanel;
  engine::Ref<engine::Button> homeButton;
  // The office computer's bank name field.
  std::string bankNameField;
  // The refund panel of a converted old save.
  bool existingUserUpdateRewardPanel = false;
  std::string existinUserUpdateRewardText;
  int updatePrice = 0;

  bool notificationRoutineRunning = false;
  bool isPlayingCurrencyAnim = false;
  bool isPlayingBlitzAnim = false;
  bool isPlayingXPAnim = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // The HUD's set-up, run by the game start-up.
  engine::Routine InitializeUIController();

  // Messages: each call hides its own line 3 s later; no call cancels an earlier one.
  void DisplayInstructions(const std::string& _instruction);
  void DisplayHoverObjectName(const std::string& _name, bool _enableParent, HoverInstructionType _type);
  void OnChangeInteraction(int _index, bool _enable);
  void SetPickBtnColor(engine::Color _color);
  // Ignored entirely while a popup is showing.
  void EnablePopupNotification(const std::string& _msg, float _waitTime);
  void EnableNoCashPanel() { notEnoughCashPanel.SetShown(true); }

  // Counters: each starts its 1 s animation unless one runs; the counter shows the value current
  // when the animation ends, and the XP animation ends with the level test.
  void UpdateCurrency(int _amount);
  void UpdateXP(int _amount);
  void MinusUpdateXP(int _amount);
  void UpdateBlitz(int _amount);
  void SetPlayerCurrency();
  void UpdateMotelLevelAndXPBar();
  // The office computer's tabs refresh for the new level once the panel is part of the HUD.
  void OnUpdateLevel() {}

  // Clock, countdown, badge and strips.
  void UpdateGameTime(float _time, int _day);
  void UpdateAdsTimer(int _time);
  void EnableSavingProgressNotification(bool _enable);
  void UpdateSavingProgressText(const std::string& _msg, int _typeIndex);
  void UpdateGameProgressText(bool _enable, const std::string& _progressText);
  void SetBankProgress(bool _enable, int _trashCount, int _totalTrash);
  void DisableProgressBar() { gameProgressContainer.Hide(); }
  void UpdateBankWaitingCustomerText(int _val);
  void EnableFPSPanel(bool _enable);
  void EnableCashContainers(bool _enable);
  void EnableCounterPanel(bool _enable);
  void UpdateTutorialPanel(const std::string& _text);
  bool IsAdsTimerShown() const { return adsTimerDisplay.shown; }
  bool IsSavingNotificationDisplayed() const { return savingNotification.shown; }

  void EnableExistingUserUpdatePanel(int _reward);
  // Saves, waits until saving has finished, then returns to the menu.
  void OnPressHome();

 private:
  enum class Counter { Cash, Blitz, XP };
  void TurnOffInstruction();
  engine::Routine HidePopupAfter(float seconds);
  void StartCounterAnimation(Counter counter, std::string changeText);
  engine::Routine AnimateCounter(Counter counter);
  HudChangeText& ChangeTextOf(Counter counter);
  bool& RunningFlagOf(Counter counter);
  void ShowCounterValue(Counter counter);
  engine::Routine ReturnHomeAfterSaving();
};

}  // namespace game
