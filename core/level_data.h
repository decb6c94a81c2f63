// LevelData: one entry of the authored level reward table; LevelUpSaveData, its unused record.
#pragma once
#include <vector>

#include "engine/core/fields.h"

namespace game {

struct LevelData {
  int level = 0;
  int xpRequired = 0;  // authored for reference; the XP needed comes from the level formula
  int blitzReward = 0;
  int cashReward = 0;
  void ReadFields(engine::FieldReader& f) {
    f("level", level)("xpRequired", xpRequired)("blitzReward", blitzReward)("cashReward", cashReward);
  }
};

struct LevelUpSaveData {
  std::vector<int> levelsPanelDisplayed;
};

}  // namespace game
