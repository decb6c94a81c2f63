// The level formula, the level test and the level-up's order of effects.
#include "core/level_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "bank/bank_manager.h"
#include "bank/manager_room_manager.h"
#include "core/authored_asset.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "staff/security_guard_manager.h"
#include "staff/staff_level_checks.h"
#include "ui/hud_counters.h"
#include "ui/hud_office_computer.h"
#include "ui/level_up_ui_manager.h"

namespace game {

// Works out XP thresholds by formula and carries out level-ups. CheckForLevelUp compares the
// player's cumulative XP with the threshold of the current level and calls LevelUp when it is
// reached. LevelUp raises the level in the player data first and only then notifies the panel, the
// bank, the guards, the staff checks and the office computer, so what they read is the new level.
// Managers that are absent from the scene are mostly skipped.
LevelManager* LevelManager::Instance = nullptr;
REGISTER_COMPONENT(LevelManager);

namespace {
constexpr int kAddedXP = 50;

// With no player, or a stored level below 1, level 1 is assumed. Level 0 would have a threshold of
// 0, which 0 XP already meets.
int PlayerLevelAtLeastOne() {
  const PlayerData* player = CurrentPlayer();
  return player ? std::max(player->playerLevel, 1) : 1;
}

int PlayerXP() {
  const PlayerData* player = CurrentPlayer();
  return player ? player->playerXP : 0;
}
}  // namespace

void LevelManager::ReadFields(engine::FieldReader& f) { f("levelRewardsFile", levelRewardsFile); }

void LevelManager::Awake() {
  engine::TakeNewestInstance(Instance, this);
  LoadLevelRewards();
}

void LevelManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void LevelManager::LoadLevelRewards() {
  levels.clear();
  if (!ReadAuthoredAsset(levelRewardsFile, [this](engine::FieldReader& f) { f("levels", levels); })) {
    // Cleared again so that entries read before the failure do not stay behind.
    levels.clear();
    engine::log::Warning("Every level pays the formula reward");
  }
}

// Level 1 ends at 1 * 4 * 100 = 400 XP, level 2 at 1000 and level 3 at 1800. Level 0 gives 0, the
// lower end of level 1's bar.
int LevelManager::GetLeveRequiredXPs(int level) {
  if (level <= 0) return 0;
  // Wide, so a damaged level far out of range reads as unreachable rather than wrapping.
  const int64_t required = int64_t{level} * (int64_t{level} + 3) * 100;
  return static_cast<int>(std::min<int64_t>(required, std::numeric_limits<int>::max()));
}

int LevelManager::GetRequiredXP() const { return GetLeveRequiredXPs(PlayerLevelAtLeastOne()); }

std::string LevelManager::GetCurrentAndNextLevelRequiredXPS() const {
  return std::to_string(PlayerXP()) + "/" + std::to_string(GetRequiredXP());
}

float LevelManager::GetLevelBarFillValue() const {
  const int level = PlayerLevelAtLeastOne();
  const double previous = GetLeveRequiredXPs(level - 1);
  const double required = GetRequiredXP();
  // At a damaged level far out of range both ends read as unreachable: an empty bar, not -inf.
  if (!(required > previous)) return 0;
  // At level 2 with 700 XP this is (700 - 400) / (1000 - 400) = 0.5. The doubles keep the division
  // from being cut to a whole number.
  return static_cast<float>((PlayerXP() - previous) / (required - previous));
}

void LevelManager::CheckForLevelUp() {
  if (CurrentPlayer() && PlayerXP() >= GetRequiredXP()) LevelUp();
  // Runs with or without a level-up, and after it, so the bar shows the new level.
  if (HudCounters::instance) HudCounters::instance->UpdateMotelLevelAndXPBar();
}

void LevelManager::LevelUp() {
  if (!CurrentPlayer()) return;
  PlayerDataManager::instance->UpdateLevel(1);
  // Read after the raise, hence the subtraction: going from 4 to 5 logs Level_4_Up.
  const int oldLevel = CurrentPlayer()->playerLevel - 1;
  LogEvent("Level_" + std::to_string(oldLevel) + "_Up");
  if (LevelUpUiManager::Instance) LevelUpUiManager::Instance->ShowLevelUpPanel();
  if (BankManager* bank = BankManager::instance) {
    bank->OnLevelUpdate();
    bank->UpdateCashCountersLockState();
  }
  if (SecurityGuardManager::instance) SecurityGuardManager::instance->EnableSecurityGuardsRV();
  RunStaffLevelChecks();
  if (HudOfficeComputer::instance) HudOfficeComputer::instance->OnUpdateLevel();
  if (BankManager::instance) BankManager::instance->UpdateBankLockStatus();
  if (ManagerRoomManager::Instance) ManagerRoomManager::Instance->UpdateManagerRoomLockStatus();
}

void LevelManager::PlayLevelUpSound() {
  // Counts requests, so it rises even when sound is off or there is no source.
  ++levelUpSoundsPlayed;
  auto* source = gameObject()->GetComponent<engine::AudioSource>();
  if (source && SoundController::SoundOn()) source->Play();
}

// Adds the same amount to the player data and to the HUD; the level test is not made here.
void LevelManager::AddXP() {
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(kAddedXP);
  if (HudCounters::instance) HudCounters::instance->UpdateXP(kAddedXP);
}

}  // namespace game
