// The level-up panel: reward, decline button after 2 s and the double reward.
#include "ui/level_up_ui_manager.h"

#include "core/game_events.h"
#include "engine/graphics/particle_system.h"

#include "core/level_manager.h"
#include "core/player_data_manager.h"
#include "services/ads_mediation_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/singleton.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

// Opens the level-up panel, pays the reward for the player's current level and offers the same
// amount again for a rewarded video. Showing the panel fills its texts and pays in one step, and
// the amounts are kept so that the video's success can repeat them. The double-reward button is
// disabled while its video is pending and usable again after a failure or on the next level-up.
// The panel closes by the decline button, which appears after a delay, or after the second
// payment.
LevelUpUiManager* LevelUpUiManager::Instance = nullptr;
REGISTER_COMPONENT(LevelUpUiManager);

namespace {
constexpr float kDeclineDelay = 2;
// Two child effects plus the first child of each.
constexpr int kLevelUpEffects = 4;

struct Reward {
  int cash;
  int blitz;
};

// The last entry is never paid: the table pays while the level is below its length.
Reward RewardForLevel(int level) {
  const LevelManager* levels = LevelManager::Instance;
  const int count = levels ? static_cast<int>(levels->levels.size()) : 0;
  // With a table of 10 entries, levels 1 to 9 read entries 0 to 8.
  if (level >= 1 && level < count) {
    const LevelData& entry = levels->levels[static_cast<size_t>(level - 1)];
    return {entry.cashReward, entry.blitzReward};
  }
  // The formula takes over from the table's length on: with 10 entries, level 10 pays 90 cash and
  // 10 Blitz. It also serves when there is no level manager.
  return {10 * level - 10, level};
}
}  // namespace

void LevelUpUiManager::ReadFields(engine::FieldReader& f) {
  f("levelUpVFX", levelUpVFX);
  f("levelUpPanel", levelUpPanel)("noThankxButton", noThankxButton)("currentLevelupText", currentLevelupText);
  f("BlitzRewardText", BlitzRewardText)("CashRewardText", CashRewardText)("doubleRewardButton", doubleRewardButton);
}

void LevelUpUiManager::Awake() {
  engine::TakeNewestInstance(Instance, this);
  levelUpPanel.SetShown(false);
  noThankxButton.SetShown(false);
  if (doubleRewardButton) doubleRewardButton->onClick.Subscribe(this, [this] { OnDoubleLevelUpReward(); });
  // The decline button is looked up on the panel object itself; without a Button component there,
  // nothing is subscribed.
  if (noThankxButton.panel)
    if (auto* decline = noThankxButton.panel->GetComponent<engine::Button>())
      decline->onClick.Subscribe(this, [this] { HideLevelUpPanel(); });
}
void LevelUpUiManager::OnDestroy() { engine::ReleaseInstance(Instance, this); }

void LevelUpUiManager::ShowLevelUpPanel() {
  if (LevelManager::Instance) LevelManager::Instance->PlayLevelUpSound();
  levelUpPanel.SetShown(true);
  // This call pays as well as filling the texts, so each opening of the panel pays the reward once
  // more.
  SetDataOnLevelUp();
  // Counts the full set of four, however many effects are found to play.
  levelUpVFXPlayed += kLevelUpEffects;
  PlayLevelUpEffects();
  Invoke([this] { ShowNoThankx(); }, kDeclineDelay);
}

void LevelUpUiManager::PlayLevelUpEffects() {
  if (!levelUpVFX) return;
  const auto children = levelUpVFX->transform().children();
  auto play = [](engine::Transform* at) {
    if (auto* effect = at ? at->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr) effect->Play();
  };
  // Plays the first two children, then the first child of each. Missing children and objects
  // without a particle system are skipped.
  for (size_t i = 0; i < 2 && i < children.size(); ++i) play(children[i]);
  for (size_t i = 0; i < 2 && i < children.size(); ++i) {
    const auto grandChildren = children[i]->children();
    if (!grandChildren.empty()) play(grandChildren.front());
  }
}

void LevelUpUiManager::SetDataOnLevelUp() {
  const PlayerData* player = CurrentPlayer();
  // Without a player record nothing is paid, and the texts and stored amounts keep their earlier
  // values.
  if (!player) return;
  const int level = player->playerLevel;
  // A watched video leaves the button disabled, so each level-up has to enable it again.
  SetDoubleRewardUsable(true);
  currentLevelupText.SetText("LEVEL " + std::to_string(level));
  const Reward reward = RewardForLevel(level);
  ShowRewardTexts(reward.cash, reward.blitz);
  Pay(reward.cash, reward.blitz);
  // Kept for OnAdSuccess, which pays these amounts rather than working them out from a level that
  // may have changed meanwhile.
  currancyEarned = reward.cash;
  blitzEarned = reward.blitz;
}

void LevelUpUiManager::HideLevelUpPanel() {
  levelUpPanel.SetShown(false);
  if (HudCounters::instance) HudCounters::instance->UpdateMotelLevelAndXPBar();
  noThankxButton.SetShown(false);
}

void LevelUpUiManager::ShowNoThankx() { noThankxButton.SetShown(true); }

void LevelUpUiManager::SetDoubleRewardUsable(bool usable) {
  if (doubleRewardButton) doubleRewardButton->interactable = usable;
}

void LevelUpUiManager::OnDoubleLevelUpReward() {
  // Disabled before the video is requested, so a second press cannot ask for a second payment.
  SetDoubleRewardUsable(false);
  if (AdsMediationManager::instance)
    AdsMediationManager::instance->ShowRewardedVideo(
        this, [this](const std::string& msg) { OnAdSuccess(msg); }, [this](const std::string& msg) { OnAdFailed(msg); });
}

void LevelUpUiManager::OnAdSuccess(const std::string&) {
  ShowInstruction("2x Reward Has been Aded");
  // The texts show the repeated amount, not the sum: after a reward of 90 cash they still read
  // $90, though 180 has been paid in all.
  ShowRewardTexts(currancyEarned, blitzEarned);
  Pay(currancyEarned, blitzEarned);
  HideLevelUpPanel();
}

void LevelUpUiManager::OnAdFailed(const std::string& msg) {
  // A failed video paid nothing, so the player may try again.
  SetDoubleRewardUsable(true);
  ShowInstruction(msg);
}

void LevelUpUiManager::ShowRewardTexts(int cash, int blitz) {
  BlitzRewardText.SetText(std::to_string(blitz));
  CashRewardText.SetText("$" + std::to_string(cash));
}

// Adds the amounts to the record and shows the gains on the HUD.
void LevelUpUiManager::Pay(int cash, int blitz) {
  // The record and the HUD are updated independently, so the payment is kept even when no HUD is
  // present.
  if (PlayerDataManager* manager = PlayerDataManager::instance) {
    manager->UpdateCash(cash);
    manager->UpdateBlitz(blitz);
  }
  if (HudCounters* ui = HudCounters::instance) {
    ui->UpdateBlitz(blitz);
    ui->UpdateCurrency(cash);
  }
}

}  // namespace game
