// GameManager: the manager kept for the whole run: the menu start-up, the loading panel, the
// analytics gateway and a few game-wide settings.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class GameManager : public engine::Behaviour {
 public:
  static GameManager* instance;

  bool isDataLoaded = false;
  int selectedDeliveryMode = 0;
  float inGameAdsTimer = 105;
  bool welcomeBackRewardDisplayed = false;
  int minimumTheftAmount = 50;
  int theftPercent = 5;

  // The full-screen loading panel and its line of text.
  bool loadingPanelActive = false;
  std::string loadingText;
  // Every analytics event passed to the gateway in this run, in order.
  std::vector<std::string> sentEvents;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // The menu scene's start-up; run by the menu each time it starts.
  engine::Routine InitializeGameData();
  void EnableLoadingScreen(bool _enable, const std::string& _msg);
  // The analytics gateway; the parameter name and value are not used.
  void CallFireBase(const std::string& eventName, const std::string& paramName = "", int val = 0);
};

}  // namespace game
