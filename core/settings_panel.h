// SettingsPanel: the settings half of the kept game manager, shared by both scenes: the sound
// and music switches and their pictures, the look sensitivity, the quality list, the privacy and
// community links and the version line.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"

namespace game {

class SettingsPanel : public engine::Behaviour {
 public:
  static constexpr float kDefaultSensitivity = 8;
  static constexpr const char* kSensitivityKey = "Sensitivity";
  static constexpr const char* kPrivacyPage = "https://larkfield.example/privacy";
  static constexpr const char* kCommunityPage = "https://larkfield.example/community";

  static SettingsPanel* instance;

  int soundCounter = 1;
  int musicCounter = 1;
  std::vector<std::string> soundBtnSprites;  // by switch value: 0 off, 1 on
  std::vector<std::string> musicBtnSprites;
  engine::Ref<engine::Button> soundBtn;
  engine::Ref<engine::Button> musicBtn;
  engine::Ref<engine::Slider> sensitivitySlider;
  UiLabel versionText{true};
  UiPanel SettingPanel;
  engine::Ref<engine::Dropdown> avlQualityStngs;  // position = quality level − 1
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> privacyButton;
  engine::Ref<engine::Button> communityButton;
  std::shared_ptr<engine::AudioClip> uiButtonSound;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Open();
  void Close();
  void OnUpdateSlider(float value);
  void OnChangeSound();
  void OnChangeMusic();
  void OnPrivacyPressed();
  void OnDiscordLinkPressed();
  // The quality list shows the level, without reporting a choice.
  void ShowQuality(int level);
  void PlayClick() const;

 private:
  void ShowSwitch(const engine::Ref<engine::Button>& button, const std::vector<std::string>& sprites, int value);
  void ShowVersion();
};

}  // namespace game
