// The returning player's reward: the time-away check, the panel, the videos and the payment.
#include "core/welcomebackreward.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "services/ads_mediation_manager.h"

namespace game {

// Compares the leaving time kept in the player record with the clock and, after a long enough
// absence, opens a panel that offers cash for watching rewarded videos. CheckForRewardPanel picks
// rewardType, which decides the videos needed and the cash paid until HideWelcomeBackPanel sets it
// back to None. Video results arrive in OnWatchSuccessRV, which counts them in totalAdWatched and
// pays once the count reaches the need. The stored time is renewed on pause and quit, after a
// panel is offered and when it closes, so the next absence is measured from there.
Welcomebackreward* Welcomebackreward::instance = nullptr;
REGISTER_COMPONENT(Welcomebackreward);

namespace {
using engine::LocalClock;
// Both limits are in clock ticks, the unit of NowTicks, so CheckForRewardPanel can compare them
// with the absence directly.
constexpr int64_t kWelcomeBackAway = 5 * LocalClock::kTicksPerMinute;
constexpr int64_t kOfflineAway = 6 * LocalClock::kTicksPerHour;
constexpr float kCloseButtonDelay = 2;

}  // namespace

void Welcomebackreward::ReadFields(engine::FieldReader& f) {
  f("offlineRewardQuantity", offlineRewardQuantity)("welcomeBackRewardQuantity", welcomeBackRewardQuantity);
  f("adtoWatchWelcomeBack", adtoWatchWelcomeBack)("adtoWatchOffline", adtoWatchOffline);
  f("welcomeBacPanel", welcomeBacPanel)("welcomeBackPanelHeading", welcomeBackPanelHeading);
  f("welcomeBackPanelRewardQuantity", welcomeBackPanelRewardQuantity)("adtoWatchQuantity", adtoWatchQuantity);
  f("closebutton", closebutton)("watchButton", watchButton);
}

void Welcomebackreward::Awake() {
  instance = this;
  welcomeBacPanel.SetShown(false);
  if (watchButton) watchButton->onClick.Subscribe(this, [this] { OnWatchAdClick(); });
  if (closebutton)
    if (auto* button = closebutton->GetComponent<engine::Button>())
      button->onClick.Subscribe(this, [this] { HideWelcomeBackPanel(); });
}

void Welcomebackreward::OnDestroy() { engine::ReleaseInstance(instance, this); }

void Welcomebackreward::OnApplicationPause(bool paused) {
  if (paused) StoreLeavingTime();
}

void Welcomebackreward::OnApplicationQuit() { StoreLeavingTime(); }

void Welcomebackreward::StoreLeavingTime() {
  // The time must be in the record before the save, or the saved data would keep the previous
  // leaving time.
  SaveUTC();
  // The menu's own pause save may already have run this frame.
  if (PlayerDataManager::instance) PlayerDataManager::instance->SavePlayerData();
}

void Welcomebackreward::CheckForRewardPanel() {
  // ShowPanel sets this flag on the GameManager, so once an offer has been shown, later checks
  // return here.
  if (GameManager::instance && GameManager::instance->welcomeBackRewardDisplayed) return;
  const PlayerData* player = CurrentPlayer();
  if (!player) return;
  // A record without a time has nothing to measure from, so this check just starts the clock.
  if (player->utcforwelcomebackreward.empty()) {
    SaveUTC();
    return;
  }
  const std::optional<int64_t> stored = LocalClock::FromBinaryText(player->utcforwelcomebackreward);
  const int64_t now = LocalClock::NowTicks();
  // A stored time ahead of now, as after the device clock was set back, would give a negative
  // absence. Replacing it lets the next check measure normally.
  if (!stored || *stored > now) {
    engine::log::Warning("Welcome-back time \"{}\" is {}; replaced by now", player->utcforwelcomebackreward,
                         stored ? "in the future" : "not a valid date");
    SaveUTC();
    return;
  }
  const int64_t away = now - *stored;
  engine::log::Info("Time diffrence in Hours:{}Hours", static_cast<double>(away) / LocalClock::kTicksPerHour);
  engine::log::Info("Time diffrence in Minutes:{}Minutes", static_cast<double>(away) / LocalClock::kTicksPerMinute);
  // The longer limit is tested first: seven hours away also passes the five-minute test, so in the
  // other order the offline reward would not be reached.
  if (away >= kOfflineAway) {
    rewardType = RewardType::Offline;
    ShowOfflineRewardPanel();
  } else if (away >= kWelcomeBackAway) {
    rewardType = RewardType::WelcomeBack;
    ShowWelcomeRewardPanel();
  } else {
    // Leaves the stored time as it was: after a check at three minutes, another one three minutes
    // later measures six if nothing was stored in between.
    return;
  }
  SaveUTC();
}

void Welcomebackreward::ShowWelcomeRewardPanel() {
  ShowPanel("Welcome Back", welcomeBackRewardQuantity, adtoWatchWelcomeBack);
}

void Welcomebackreward::ShowOfflineRewardPanel() { ShowPanel("Offline Reward", offlineRewardQuantity, adtoWatchOffline); }

void Welcomebackreward::ShowPanel(const char* heading, int cash, int videos) {
  welcomeBacPanel.SetShown(true);
  welcomeBackPanelHeading.SetText(heading);
  welcomeBackPanelRewardQuantity.SetText("$" + std::to_string(cash));
  adtoWatchQuantity.SetText(std::to_string(videos));
  // The button stays hidden until the delayed call below brings it back, so the offer cannot be
  // dismissed with it straight away.
  if (closebutton) closebutton->SetActive(false);
  Invoke([this] {
    if (closebutton) closebutton->SetActive(true);
  }, kCloseButtonDelay);
  if (GameManager::instance) GameManager::instance->welcomeBackRewardDisplayed = true;
}

void Welcomebackreward::HideWelcomeBackPanel() {
  welcomeBacPanel.SetShown(false);
  // A video that ends after the panel closed pays nothing.
  rewardType = RewardType::None;
  SaveUTC();
}

void Welcomebackreward::SaveUTC() {
  if (PlayerData* player = CurrentPlayer()) player->utcforwelcomebackreward = LocalClock::ToBinaryText(LocalClock::NowTicks());
}

void Welcomebackreward::OnWatchAdClick() {
  LogEvent(rewardType == RewardType::Offline ? "watchadclickoffine" : "watchadclickwelcome");
  if (AdsMediationManager::instance)
    AdsMediationManager::instance->ShowRewardedVideo(
        this, [this](const std::string& m) { OnWatchSuccessRV(m); }, [this](const std::string& m) { OnWatchFailureRV(m); });
}

// Anything but Offline, None included, gets the welcome-back number, as in RewardCash.
// OnWatchSuccessRV therefore turns None away before it asks.
int Welcomebackreward::VideosNeeded() const {
  return rewardType == RewardType::Offline ? adtoWatchOffline : adtoWatchWelcomeBack;
}

int Welcomebackreward::RewardCash() const {
  return rewardType == RewardType::Offline ? offlineRewardQuantity : welcomeBackRewardQuantity;
}

void Welcomebackreward::OnWatchSuccessRV(const std::string& message) {
  ++totalAdWatched;
  if (rewardType == RewardType::None) return;
  const int needed = VideosNeeded();
  // Counting from zero with three videos needed, the first success puts 2 on the label, the second
  // puts 1, and the third goes on to the payment.
  if (totalAdWatched < needed) {
    adtoWatchQuantity.SetText(std::to_string(needed - totalAdWatched));
    return;
  }
  // Must come before HideWelcomeBackPanel, which sets rewardType to None; RewardCash would then
  // return the welcome-back amount even for an offline reward.
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(RewardCash());
  if (MainMenu* menu = MainMenu::instance)
    if (const PlayerData* player = CurrentPlayer()) menu->CashText.SetText(std::to_string(player->playerCash));
  ShowMessage(message);
  HideWelcomeBackPanel();
}

void Welcomebackreward::OnWatchFailureRV(const std::string& message) { ShowMessage(message); }

void Welcomebackreward::ShowMessage(const std::string& message) {
  if (MainMenu::instance) MainMenu::instance->DisplayResponseText(message);
}

void Welcomebackreward::DisableRvResponseText() {
  if (MainMenu::instance) MainMenu::instance->DisableRvResponseText();
}

}  // namespace game
