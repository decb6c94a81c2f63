// The settings panel through a person's presses: the sound and music switches as heard on the
// null audio device, their stored values, the sensitivity and the quality list; the synthesized
// sounds are real sound of the length their recipes give.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/settings_panel.h"
#include "core/sound_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/files.h"
#include "engine/core/prefs.h"
#include "engine/graphics/quality_settings.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "engine/ui/image.h"
#include "support/game_scene_test.h"

using namespace game;

namespace {

// Adds a silent audio system to the game scene fixture, so that sounds can be counted without
// being heard. SetUp does not boot the menu: each test calls BootMenu itself, which leaves it room
// to store preferences first, since the panel and the sound controller are expected to have
// applied them once the menu is up.
class SettingsSoundTest : public testing_support::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // Ownership goes to the engine with the unique_ptr; audio_ only borrows the subsystem, for
    // asking how many voices reach the device.
    audio_ = static_cast<engine::AudioSystem*>(
        engine().AddSubsystem(std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent)));
  }
  SettingsPanel& Panel() { return *SettingsPanel::instance; }
  SoundController& Sound() { return *SoundController::instance; }
  // The quality panel, if shown, is closed by a press before the settings button is pressed. The
  // helper has to return void because ASSERT_TRUE leaves it with a bare return.
  void OpenSettings() {
    if (MainMenu::instance->qualityPanel.shown) {
      ASSERT_TRUE(FingerPress(*MainMenu::instance->qualityCloseButton));
    }
    ASSERT_TRUE(FingerPress(*MainMenu::instance->settingButton));
    ASSERT_TRUE(Panel().SettingPanel.shown);
  }
  size_t InteractionVoices() { return Sound().interactionSoundPlayer->voices().size(); }
  engine::AudioSystem* audio_ = nullptr;
};

}  // namespace

TEST_F(SettingsSoundTest, SwitchingSoundOffSilencesInteractionsButNotMusicAndMusicOffStopsIt) {
  BootMenu();
  ASSERT_TRUE(audio_->hasDevice());
  ASSERT_TRUE(Sound().bgMusicPlayer->isPlaying()) << "the music loops from the start";
  EXPECT_TRUE(Sound().bgMusicPlayer->loop);
  OpenSettings();
  Step();
  EXPECT_GE(audio_->mirroredVoices(), 2) << "the music and the click reach the device";

  // The reads below pass 1 as the default, so a switch that stored nothing would read as on and
  // fail the check for 0.
  ASSERT_TRUE(FingerPress(*Panel().soundBtn));
  EXPECT_FALSE(Sound().isSoundOn);
  EXPECT_EQ(engine::Prefs::GetInt("Sound", 1), 0);
  EXPECT_EQ(InteractionVoices(), 0u) << "switching sound off is silent and stops what plays";
  // The player's own voice list is checked straight after a press, but the device count is read
  // after a Step here and in the other places.
  Step();
  EXPECT_EQ(audio_->mirroredVoices(), 1) << "only the music is left on the device";
  SoundController::Play(Panel().uiButtonSound);
  EXPECT_EQ(InteractionVoices(), 0u);
  EXPECT_EQ(Panel().soundBtn->gameObject()->GetComponent<engine::Image>()->sprite.get(), Panel().soundBtnSprites[0]);

  ASSERT_TRUE(FingerPress(*Panel().musicBtn));
  EXPECT_FALSE(Sound().bgMusicPlayer->isPlaying());
  EXPECT_EQ(engine::Prefs::GetInt("Music", 1), 0);
  Step();
  EXPECT_EQ(audio_->mirroredVoices(), 0);

  // Music is still off at this point and the voice list was empty, so the single voice counted is
  // the click of this press.
  ASSERT_TRUE(FingerPress(*Panel().soundBtn));
  EXPECT_EQ(InteractionVoices(), 1u) << "switching sound on clicks";
  ASSERT_TRUE(FingerPress(*Panel().closeButton));
  EXPECT_FALSE(Panel().SettingPanel.shown);
}

TEST_F(SettingsSoundTest, StoredSwitchesApplyAtStartUpAndABadStoredValueShowsAValidPicture) {
  // Both values must be stored before BootMenu. The 7 is neither 0 nor 1; it has to come out as
  // soundCounter 1 with sound on.
  engine::Prefs::SetInt("Sound", 7);
  engine::Prefs::SetInt("Music", 0);
  BootMenu();
  EXPECT_EQ(Panel().soundCounter, 1);
  EXPECT_TRUE(Sound().isSoundOn);
  EXPECT_FALSE(Sound().isMusicOn);
  EXPECT_FALSE(Sound().bgMusicPlayer->isPlaying());
  EXPECT_EQ(Panel().musicBtn->gameObject()->GetComponent<engine::Image>()->sprite.get(), Panel().musicBtnSprites[0]);
}

TEST_F(SettingsSoundTest, SensitivityIsStoredAndQualityChosenFromTheList) {
  BootMenu();
  OpenSettings();
  EXPECT_FLOAT_EQ(Panel().sensitivitySlider->value(), 8);
  Panel().sensitivitySlider->SetValue(12);  // what a drag along it ends with
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Sensitivity", 0), 12);

  // List positions and quality levels differ: index 1 selects level 2, and the event name carries
  // the level, not the index.
  Panel().avlQualityStngs->SetValue(1);  // the second entry, as a tap on it picks it
  EXPECT_EQ(CurrentPlayer()->selectedQualitySettings, 2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
  const auto& events = GameManager::instance->sentEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "PlyrQlty_2"), events.end());
}

TEST(SynthesizedSounds, EveryRecipeGivesRealSoundOfItsLength) {
  const auto text = engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) + "/assets/sounds/sounds.json");
  ASSERT_TRUE(text);
  const auto recipes = nlohmann::json::parse(*text);
  const int rate = recipes.value("sampleRate", 22050);
  // Without a minimum, an empty recipe list would skip the loop and the test would pass having
  // checked nothing.
  ASSERT_GE(recipes["sounds"].size(), 20u);
  for (const auto& recipe : recipes["sounds"]) {
    const std::string file = recipe["file"];
    SCOPED_TRACE(file);
    const auto bytes = engine::files::ReadAll(std::string(LARKFIELD_DATA_DIR) + "/sounds/" + file);
    ASSERT_TRUE(bytes);
    const auto clip = engine::AudioClip::Decode(*bytes, file);
    ASSERT_TRUE(clip);
    size_t frames = 0;
    // Each note is cut to whole frames before it is added, so rounding happens per note: at 22050
    // Hz two notes of 0.0125 s give 275 + 275 = 550 frames, whereas their sum of 0.025 s would
    // give 551.
    for (const auto& note : recipe["notes"]) frames += static_cast<size_t>(note[1].get<double>() * rate);
    frames *= static_cast<size_t>(recipe.value("repeat", 1));
    EXPECT_EQ(static_cast<size_t>(clip->sampleFrames()), frames);
    // Compares by magnitude, so a deep negative peak counts as much as a positive one. The samples
    // are promoted to int first, so even -32768 has a valid absolute value.
    const auto loudest = std::max_element(clip->samples.begin(), clip->samples.end(),
                                          [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 2000) << "audible, not silence";
  }
}
