// MainMenu: the menu scene's screen: the cash, the rewarded-video offer, the first-run quality
// panel, Play, the links and the message box. Until the menu's elements exist it keeps what each
// element would show as plain state.
#pragma once
#include <array>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  static MainMenu* instance;

  std::string CashText;
  std::string rvRewardText;
  std::string qltyInsText;
  bool qualityPanel = false;
  std::array<bool, 3> qltyToggles{};  // low, medium, high
  // The message box and its text.
  bool rvResponseContianer = false;
  std::string rvResponseText;

  void Awake() override;
  void OnDestroy() override;
  void Start() override;

  // The last step of the menu start-up.
  void InitializeMenu();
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
};

}  // namespace game
