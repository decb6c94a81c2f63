// PlayerData: the player record saved under "Player" (cash, Blitz, XP, level, choices, markers).
#pragma once
#include <string>

#include "engine/core/math.h"

namespace game {

struct PlayerData {
  static constexpr const char* kClassName = "PlayerData";
  static constexpr const char* kKey = "Player";  // the key its file is saved under
  std::string playerName = "Enter Name";
  int playerCash = 7200;
  int playerBlitz = 100;
  int playerXP = 0;
  int playerLevel = 1;
  int playerOrderRecieveCount = 0;
  int playerRewardGivenState = 1;  // 0 or less: written by an older version
  int selectedQualitySettings = 0;
  int selectedLanguage = 0;
  int playerTotalSpending = 0;
  bool qualityPnlDisplayed = false;
  bool initialLocalizationSet = true;
  engine::Vec3 playerPosition{0, 0, 0};
  engine::Quat playerRotation{1, 0, 0, 0};
  std::string utcforwelcomebackreward;
  template <class V>
  void Describe(V& v) {
    v("playerName", playerName);
    v("playerCash", playerCash);
    v("playerBlitz", playerBlitz);
    v("playerXP", playerXP);
    v("playerLevel", playerLevel);
    v("playerOrderRecieveCount", playerOrderRecieveCount);
    v("playerRewardGivenState", playerRewardGivenState);
    v("selectedQualitySettings", selectedQualitySettings);
    v("selectedLanguage", selectedLanguage);
    v("playerTotalSpending", playerTotalSpending);
    v("qualityPnlDisplayed", qualityPnlDisplayed);
    v("initialLocalizationSet", initialLocalizationSet);
    v("playerPosition", playerPosition);
    v("playerRotation", playerRotation);
    v("utcforwelcomebackreward", utcforwelcomebackreward);
  }
};

}  // namespace game
