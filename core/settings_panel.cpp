// The settings panel: its start-up from the stored switches and the operations its controls run.
#include "core/settings_panel.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/prefs.h"
#include "engine/core/singleton.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/image.h"

namespace game {

// Connects the settings controls to stored preferences, the sound controller and the game manager.
// Start reads the stored values, shows them, passes the switches to the sound controller and only
// then subscribes the controls. After that each press or slide updates the picture or preference
// and notifies whichever controller exists. Closing and quality changes are routed through the
// game manager, while Open and Close only show or hide the panel and click.
SettingsPanel* SettingsPanel::instance = nullptr;
REGISTER_COMPONENT(SettingsPanel);

namespace {
// Brings a stored number into the two switch states: 5 becomes 1 and -3 becomes 0.
int AsSwitch(int value) { return std::clamp(value, 0, 1); }
}  // namespace

void SettingsPanel::ReadFields(engine::FieldReader& f) {
  f("soundBtnSprites", soundBtnSprites)("musicBtnSprites", musicBtnSprites);
  f("soundBtn", soundBtn)("musicBtn", musicBtn)("sensitivitySlider", sensitivitySlider);
  f("versionText", versionText)("SettingPanel", SettingPanel)("avlQualityStngs", avlQualityStngs);
  f("closeButton", closeButton)("privacyButton", privacyButton)("communityButton", communityButton);
  engine::AudioClip::Read(f, "uiButtonSound", uiButtonSound);
}

void SettingsPanel::Awake() { engine::TakeNewestInstance(instance, this); }

void SettingsPanel::OnDestroy() { engine::ReleaseInstance(instance, this); }

void SettingsPanel::Start() {
  ShowVersion();
  SettingPanel.SetShown(false);
  // A switch that was never stored counts as on.
  soundCounter = AsSwitch(engine::Prefs::GetInt(SoundController::kSoundKey, 1));
  musicCounter = AsSwitch(engine::Prefs::GetInt(SoundController::kMusicKey, 1));
  ShowSwitch(soundBtn, soundBtnSprites, soundCounter);
  // Set without notifying, so showing the stored sensitivity does not count as a change by the
  // player.
  if (sensitivitySlider)
    sensitivitySlider->SetValueWithoutNotify(engine::Prefs::GetFloat(kSensitivityKey, kDefaultSensitivity));
  ShowSwitch(musicBtn, musicBtnSprites, musicCounter);
  if (SoundController* sound = SoundController::instance) {
    sound->OnMusicChanged(musicCounter);
    sound->OnSoundChanged(soundCounter);
  }

  const std::pair<engine::Ref<engine::Button>*, void (SettingsPanel::*)()> bindings[] = {
      {&soundBtn, &SettingsPanel::OnChangeSound},
      {&musicBtn, &SettingsPanel::OnChangeMusic},
      {&privacyButton, &SettingsPanel::OnPrivacyPressed},
      {&communityButton, &SettingsPanel::OnDiscordLinkPressed}};
  // Controls left unassigned are skipped. The member pointer is copied into the lambda, which
  // outlives this loop's variables.
  for (auto [button, operation] : bindings)
    if (*button) (*button)->onClick.Subscribe(this, [this, op = operation] { (this->*op)(); });
  if (closeButton)
    closeButton->onClick.Subscribe(this, [] {
      if (GameManager::instance) GameManager::instance->OnCloseSetting();
    });
  if (sensitivitySlider) sensitivitySlider->onValueChanged.Subscribe(this, [this](float v) { OnUpdateSlider(v); });
  if (avlQualityStngs)
    avlQualityStngs->onValueChanged.Subscribe(this, [](int position) {
      if (GameManager::instance) GameManager::instance->UpdateQualitySettings(position);
    });
}

void SettingsPanel::ShowVersion() { versionText.SetText(std::string("v ") + engine::Application::version); }

void SettingsPanel::Open() {
  ShowVersion();
  // ShowQuality counts levels from 1 and the control counts positions from 0: a manager value of 2
  // is passed as level 3 and selects position 2.
  if (GameManager::instance) ShowQuality(GameManager::instance->avlQualityStngs + 1);
  SettingPanel.SetShown(true);
  PlayClick();
}

void SettingsPanel::Close() {
  SettingPanel.SetShown(false);
  PlayClick();
}

void SettingsPanel::ShowQuality(int level) {
  if (avlQualityStngs) avlQualityStngs->SetValueWithoutNotify(level - 1);
}

void SettingsPanel::PlayClick() const { SoundController::Play(uiButtonSound); }

void SettingsPanel::ShowSwitch(const engine::Ref<engine::Button>& button, const std::vector<std::string>& sprites,
                               int value) {
  // The empty check also protects the subtraction below, where size() - 1 on an empty list would
  // wrap to a huge index.
  if (!button || sprites.empty()) return;
  // Sprite 0 shows off and sprite 1 on; with a single sprite the index is capped at 0 and both
  // states share it.
  const size_t index = std::min(static_cast<size_t>(AsSwitch(value)), sprites.size() - 1);
  if (auto* picture = button->gameObject()->GetComponent<engine::Image>()) picture->sprite = sprites[index];
}

void SettingsPanel::OnUpdateSlider(float value) {
  // The preference is written even when no game is running; a running game also gets the new value
  // at once.
  engine::Prefs::SetFloat(kSensitivityKey, value);
  if (GameController::instance) GameController::instance->UpdatePlayerSensitivity(value);
}

// The switch applies before the click, so turning sound off is silent and turning it on clicks.
void SettingsPanel::OnChangeSound() {
  // Flips between 0 and 1; the value is already one of these because Start clamps what it reads.
  soundCounter = (soundCounter + 1) % 2;
  ShowSwitch(soundBtn, soundBtnSprites, soundCounter);
  if (SoundController::instance) SoundController::instance->OnSoundChanged(soundCounter);
  PlayClick();
}

void SettingsPanel::OnChangeMusic() {
  musicCounter = (musicCounter + 1) % 2;
  ShowSwitch(musicBtn, musicBtnSprites, musicCounter);
  if (SoundController::instance) SoundController::instance->OnMusicChanged(musicCounter);
  PlayClick();
}

void SettingsPanel::OnPrivacyPressed() {
  engine::PlatformServices::Get().OpenURL(kPrivacyPage);
  PlayClick();
}

// Left wholly to the game manager; unlike the privacy button, no click is played here.
void SettingsPanel::OnDiscordLinkPressed() {
  if (GameManager::instance) GameManager::instance->OnDiscordLinkPressed();
}

}  // namespace game
