// The menu screen: its start-up, Play, the rewarded cash, the first-run quality panel and links.
#include "core/main_menu.h"

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/localized_words.h"
#include "core/online_services_seam.h"
#include "core/player_data_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "engine/core/singleton.h"
#include "engine/platform/platform_services.h"
#include "services/ads_mediation_manager.h"
#include "core/sound_controller.h"

namespace game {

// Runs the menu from scene start to Play. Awake hides the panels, binds the buttons and has the
// game scene prepared; Start hands over to the game manager's start-up routine, and InitializeMenu
// fills the labels from the player record. A press on a bound button plays the click and then runs
// its operation, which mostly passes the work to the game manager, the ads manager or the
// platform. Ad results come back through OnAdSuccess and OnAdFailed, which both report in the
// message box.
MainMenu* MainMenu::instance = nullptr;
REGISTER_COMPONENT(MainMenu);

namespace {
constexpr int kGameScene = 1;
constexpr float kMessageSeconds = 2;
constexpr const char* kOtherGamePage = "https://larkfield.example/other-game";

// Levels count from 1; a value other than 1 or 2 reads as "High".
const char* QualityName(int level) {
  if (level == 1) return "Low";
  if (level == 2) return "Medium";
  return "High";
}
}  // namespace

void MainMenu::ReadFields(engine::FieldReader& f) {
  f("CashText", CashText)("rvRewardText", rvRewardText)("qltyInsText", qltyInsText)("qualityPanel", qualityPanel);
  f("qltyToggles", qltyToggles)("rvResponseContianer", rvResponseContianer);
  f("playButton", playButton)("settingButton", settingButton)("rvButton", rvButton);
  f("qualityCloseButton", qualityCloseButton)("discordButton", discordButton)("harborButton", harborButton);
}

void MainMenu::Awake() {
  engine::TakeNewestInstance(instance, this);
  qualityPanel.SetShown(false);
  rvResponseContianer.Hide();
  BindControls();
  // Parsed on a worker while the menu shows, so Play only builds.
  engine::PrepareSceneFile(engine::Engine::Get(), kGameScene);
}

void MainMenu::BindControls() {
  // Each row pairs the address of a button field with its operation, so a new button needs a row
  // here. Buttons left unset in the scene are skipped.
  const std::pair<engine::Ref<engine::Button>*, void (MainMenu::*)()> bindings[] = {
      {&playButton, &MainMenu::OnPressPlay},          {&settingButton, &MainMenu::OnPressSettingBtn},
      {&rvButton, &MainMenu::OnPressRV},              {&qualityCloseButton, &MainMenu::OnCloseQltyPnael},
      {&discordButton, &MainMenu::OnDiscordLinkPressed}, {&harborButton, &MainMenu::HarborGameLink}};
  // The operation is copied into the handler, since the table is gone once this method returns.
  for (auto [button, operation] : bindings)
    if (*button) (*button)->onClick.Subscribe(this, [this, op = operation] {
      PlayClick();
      (this->*op)();
    });
}
void MainMenu::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MainMenu::Start() {
  if (GameManager::instance) StartRoutine(GameManager::instance->InitializeGameData());
}

void MainMenu::InitializeMenu() {
  const PlayerData* player = CurrentPlayer();
  // Without a player record the cash label keeps the text it had.
  if (player) CashText.SetText(std::to_string(player->playerCash) + "$");
  DisableRvResponseText();
  rvRewardText.SetText("+" + std::to_string(OnlineServicesSeam::GetCashRVAmount()));
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
  qualityPanel.SetShown(false);
  // Comes after the panel is hidden above; the other way round, the first-run panel would vanish
  // at once.
  if (player && !player->qualityPnlDisplayed) DisplayInitialQualityPanel();
}

void MainMenu::DisplayInitialQualityPanel() {
  // Used without a null check: InitializeMenu calls this only after finding a record.
  PlayerData* player = CurrentPlayer();
  // Marked on opening, not on closing, so the panel counts as displayed even if the player leaves
  // without choosing.
  player->qualityPnlDisplayed = true;
  qualityPanel.SetShown(true);
  const int level = player->selectedQualitySettings;
  // Made with ComposeText so a localized label can find the sentence by its pattern and translate
  // the quality word by itself. Level 2 gives "We recommend the Medium quality settings for your
  // device".
  qltyInsText.SetText(ComposeText("We recommend the {0} quality settings for your device", {QualityName(level)}));
  // Toggle i stands for level i + 1: level 2 switches on toggle 1 and switches the others off.
  for (size_t i = 0; i < qltyToggles.size(); ++i)
    if (qltyToggles[i]) qltyToggles[i]->SetIsOn(level == static_cast<int>(i) + 1);
}

// The first toggle found on wins. Its position counts from 0 while the saved level counts from 1,
// so position 2 with a saved level of 3 is no change and nothing is applied. The game manager is
// given the position, not the level.
void MainMenu::OnCloseQltyPnael() {
  qualityPanel.SetShown(false);
  int position = -1;
  for (size_t i = 0; i < qltyToggles.size() && position < 0; ++i)
    if (qltyToggles[i] && qltyToggles[i]->isOn()) position = static_cast<int>(i);
  const PlayerData* player = CurrentPlayer();
  if (position < 0 || !player || position + 1 == player->selectedQualitySettings) return;
  if (GameManager::instance) GameManager::instance->OnChangeQualityFromInitialPanel(position);
}

void MainMenu::PlayClick() {
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) SoundController::Play(source->clip);
}

// The loading screen is raised before the load is requested, so it is already up when the scene
// changes.
void MainMenu::OnPressPlay() {
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Please Wait...");
  engine::Engine::Get().LoadScene(kGameScene);
  LogEvent("OnPlay");
  if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
}

void MainMenu::OnPressSettingBtn() {
  if (GameManager::instance) GameManager::instance->OnPressSettings();
}

void MainMenu::OnDiscordLinkPressed() {
  if (GameManager::instance) GameManager::instance->OnDiscordLinkPressed();
}

// One of the two callbacks carries the outcome back to this menu. The event is logged for the
// press itself, even when there is no ads manager.
void MainMenu::OnPressRV() {
  if (AdsMediationManager::instance)
    AdsMediationManager::instance->ShowRewardedVideo(
        this, [this](const std::string& msg) { OnAdSuccess(msg); }, [this](const std::string& msg) { OnAdFailed(msg); });
  LogEvent("MainScrn_RV");
}

void MainMenu::OnAdSuccess(const std::string&) {
  // Pays the amount that InitializeMenu advertised from the same source. The cash is updated first
  // so that the label below reads the new total.
  if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(OnlineServicesSeam::GetCashRVAmount());
  if (const PlayerData* player = CurrentPlayer()) CashText.SetText(std::to_string(player->playerCash));
  DisplayResponseText("Reward Granted");
  LogEvent("successRVAd_main");
}

void MainMenu::OnAdFailed(const std::string& msg) {
  DisplayResponseText(msg);
  LogEvent("failRVAd_main");
}

void MainMenu::HarborGameLink() {
  LogEvent("HarborAdClicked");
  engine::PlatformServices::Get().OpenURL(kOtherGamePage);
}

void MainMenu::LightVibration() {
  engine::log::Info("Light Vibration");
  engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Light);
}

void MainMenu::MediumVibration() {
  engine::log::Info("Medium Vibration");
  engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Medium);
}

void MainMenu::HardVibration() {
  engine::log::Info("Hard Vibration");
  engine::PlatformServices::Get().Vibrate(engine::HapticStrength::Heavy);
}

// Every call schedules its own hide: with messages at 0 s and 1.5 s, the first hide at 2 s closes
// the box after the second has shown for 0.5 s.
void MainMenu::DisplayResponseText(const std::string& _msg) {
  rvResponseContianer.Show(_msg);
  Invoke([this] { DisableRvResponseText(); }, kMessageSeconds);
}

void MainMenu::DisableRvResponseText() { rvResponseContianer.Hide(); }

}  // namespace game
