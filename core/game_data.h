// GameData: the game record saved under "_gameData" (day clock, open flags, tutorial stamp, bank name).
#pragma once
#include <string>

namespace game {

struct GameData {
  static constexpr const char* kClassName = "GameData";
  static constexpr const char* kKey = "_gameData";  // the key its file is saved under
  int currentDay = 1;
  float currentTime = 0;
  bool superStoreOpenStatus = false;
  bool bankOpenStatus = false;
  int tutorialBuild = 0;
  std::string bankName = "BANK";
  template <class V>
  void Describe(V& v) {
    v("currentDay", currentDay);
    v("currentTime", currentTime);
    v("superStoreOpenStatus", superStoreOpenStatus);
    v("bankOpenStatus", bankOpenStatus);
    v("tutorialBuild", tutorialBuild);
    v("bankName", bankName);
  }
};

}  // namespace game
