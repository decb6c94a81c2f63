// MainMenu: the menu scene's screen: the cash, the rewarded-video offer, the first-run quality
// panel, Play, the links and the message box.
#pragma once
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  static MainMenu* instance;

  UiLabel CashText{true};
  UiLabel rvRewardText{true};
  UiLabel qltyInsText{true};
  UiPanel qualityPanel;
  std::vector<engine::Ref<engine::Toggle>> qltyToggles;  // low, medium, high
  // The message box; its label is the box's first child.
  UiLabel rvResponseContianer;
  // The controls bound to the operations below.
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> settingButton;
  engine::Ref<engine::Button> rvButton;
  engine::Ref<engine::Button> qualityCloseButton;
  engine::Ref<engine::Button> discordButton;
  engine::Ref<engine::Button> harborButton;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // The last step of the menu start-up.
  void InitializeMenu();
  // The click of a menu button, from the audio source beside the menu.
  void PlayClick();
  void OnPressPlay();
  void OnPressSettingBtn();
  void OnDiscordLinkPressed();
  void OnPressRV();
  void OnCloseQltyPnael();
  void HarborGameLink();
  void LightVibration();
  void MediumVibration();
  void HardVibration();
  // Shows the message for 2 s; a newer message does not cancel an older one's hide.
  void DisplayResponseText(const std::string& _msg);
  void DisableRvResponseText();
  void OnAdSuccess(const std::string& msg);
  void OnAdFailed(const std::string& msg);

 private:
  void DisplayInitialQualityPanel();
  void BindControls();
};

}  // namespace game
