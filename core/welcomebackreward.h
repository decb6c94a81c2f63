// Welcomebackreward: the menu's offer to a returning player: cash paid after a number of rewarded
// videos, a welcome-back reward after 5 minutes away and a larger offline one after 6 hours.
#pragma once
#include <cstdint>
#include <string>

#include "core/ui_label.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class Welcomebackreward : public engine::Behaviour {
 public:
  enum class RewardType { None = 0, WelcomeBack = 1, Offline = 2 };

  static Welcomebackreward* instance;

  int offlineRewardQuantity = 0;
  int welcomeBackRewardQuantity = 0;
  int adtoWatchWelcomeBack = 1;
  int adtoWatchOffline = 1;
  UiPanel welcomeBacPanel;
  UiLabel welcomeBackPanelHeading{true};
  UiLabel welcomeBackPanelRewardQuantity{true};
  UiLabel adtoWatchQuantity{true};
  engine::Ref<engine::GameObject> closebutton;
  engine::Ref<engine::Button> watchButton;
  int totalAdWatched = 0;
  RewardType rewardType = RewardType::None;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // A step of the menu start-up.
  void CheckForRewardPanel();
  void ShowWelcomeRewardPanel();
  void ShowOfflineRewardPanel();
  void HideWelcomeBackPanel();
  // Stores the current local time in the player record in memory; also the game scene's saves
  // call it, so time spent playing never counts as time away.
  static void SaveUTC();
  void OnWatchAdClick();
  void OnWatchSuccessRV(const std::string& message);
  void OnWatchFailureRV(const std::string& message);
  void DisableRvResponseText();

 private:
  void StoreLeavingTime();
  void ShowPanel(const char* heading, int cash, int videos);
  int VideosNeeded() const;
  int RewardCash() const;
  void ShowMessage(const std::string& message);
};

}  // namespace game
