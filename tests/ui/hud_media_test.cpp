// The game's own sounds and icons: synthesized and drawn files that load, and the places that
// play and show them — the level-up sound, the menu's clicks, the hover, interact and saving icons.
#include <gtest/gtest.h>

#include <stb_image.h>

#include "core/level_manager.h"
#include "core/main_menu.h"
#include "core/sound_controller.h"
#include "engine/graphics/particle_system.h"
#include "ui/level_up_ui_manager.h"
#include "core/player_data_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;
using testing_support::GameSceneTest;

namespace {

// Width and height of a picture under the data folder, {0, 0} when it is no picture.
std::pair<int, int> PictureSize(const std::string& sprite) {
  // A file that cannot be read becomes an empty string, which stb_image rejects as well, so a
  // missing file and a broken one both give {0, 0}.
  const auto bytes = engine::files::ReadAll(std::string(LARKFIELD_DATA_DIR) + "/" + sprite).value_or("");
  int w = 0, h = 0, channels = 0;
  // Only the picture's header is read here; the pixels are not decoded. A file with a good header
  // and damaged contents would still report its size.
  const bool ok = stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                        &w, &h, &channels) != 0;
  return ok ? std::pair{w, h} : std::pair{0, 0};
}

TEST(GameMedia, EverySoundAndIconTheGameNamesIsARealFile) {
  for (const char* sound : {"sounds/level_up.wav", "sounds/click.wav"}) {
    SCOPED_TRACE(sound);
    const auto clip = engine::AudioClip::Load(sound);
    ASSERT_NE(clip, nullptr);
    // Rules out a clip that loads but holds next to nothing: it has to last longer than 0.03 s.
    EXPECT_GT(clip->length(), 0.03f);
    int peak = 0;
    // The loudest sample counts, whatever its sign. Widening to `int` first matters for -32768,
    // which has no positive counterpart in 16 bits. The threshold of 3000 is about 9 percent of
    // full scale.
    for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
  }
  std::vector<std::string> icons = {"icons/saving.png"};
  // A bare controller outside any scene, used only for the icon names it holds by default. Names
  // added to either list are therefore checked without changing this test.
  UIController names;
  for (const auto& list : {names.messages.hoverInsImgs, names.messages.interactButtons})
    for (const std::string& name : list) icons.push_back(HudMessages::IconSprite(name));
  for (const std::string& icon : icons) {
    SCOPED_TRACE(icon);
    // A missing icon comes back as {0, 0} and fails here too, so one comparison covers both
    // existence and size.
    EXPECT_EQ(PictureSize(icon), (std::pair{64, 64}));
  }
}

// Does not start the game in its set-up, because one of the tests boots the menu instead. Tests
// that need the HUD call `StartGame` themselves.
class HudMediaTest : public GameSceneTest {};

TEST_F(HudMediaTest, HoverInteractAndSavingIconsShowTheirPictures) {
  StartGame();
  UIController& hud = *UIController::instance;
  auto* hoverImage = hud.messages.hoverIcon.panel->GetComponent<engine::Image>();
  ASSERT_NE(hoverImage, nullptr);
  // The image component is fetched once and its sprite read after each call, so this also shows
  // that the same image is reused for every kind of hover.
  hud.DisplayHoverObjectName("Broom", true, HoverInstructionType::Tools);
  EXPECT_EQ(hoverImage->sprite, "icons/hover_tools.png");
  hud.DisplayHoverObjectName("Crate", true, HoverInstructionType::Warning);
  EXPECT_EQ(hoverImage->sprite, "icons/hover_warning.png");

  ASSERT_TRUE(hud.messages.pickButtonIconImage);
  hud.OnChangeInteraction(1, true);
  EXPECT_EQ(hud.messages.pickButtonIconImage->sprite, "icons/in_hand.png");
  // Going back to 0 shows that the picture follows each change and does not stick at the last one.
  hud.OnChangeInteraction(0, true);
  EXPECT_EQ(hud.messages.pickButtonIconImage->sprite, "icons/interact.png");

  auto* spinner = hud.counters.savingSpinner.panel->GetComponent<engine::Image>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->sprite, "icons/saving.png");
}

TEST_F(HudMediaTest, ALevelUpPlaysTheLevelUpSoundAndItsFourEffects) {
  StartGame();
  ASSERT_TRUE(LevelUpUiManager::Instance->levelUpVFX);
  std::vector<engine::ParticleSystem*> effects;
  // The effects are nested: each burst carries its own particle system and its first child carries
  // another. Two bursts therefore give the four entries expected below, and a burst without a
  // child would break this loop.
  for (engine::Transform* burst : LevelUpUiManager::Instance->levelUpVFX->transform().children()) {
    effects.push_back(burst->gameObject()->GetComponent<engine::ParticleSystem>());
    effects.push_back(burst->children().front()->gameObject()->GetComponent<engine::ParticleSystem>());
  }
  ASSERT_EQ(effects.size(), 4u);
  for (auto* effect : effects) {
    ASSERT_NE(effect, nullptr);
    // Everything must be silent and still beforehand, or the checks after the level-up would prove
    // nothing.
    EXPECT_FALSE(effect->isPlaying());
  }
  auto* source = LevelManager::Instance->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "sounds/level_up.wav");
  EXPECT_FALSE(source->isPlaying());
  // The stored XP and the HUD are updated by separate calls, and the test makes both with the same
  // amount.
  PlayerDataManager::instance->UpdateXP(400);
  UIController::instance->UpdateXP(400);
  // The level does not have to rise at once, so up to 180 steps are allowed. Sound and effects are
  // checked as soon as it reaches 2, while they are still running.
  ASSERT_TRUE(StepUntil([&] { return CurrentPlayer()->playerLevel == 2; }, 3 * 60));
  EXPECT_TRUE(source->isPlaying());
  for (auto* effect : effects) EXPECT_TRUE(effect->isPlaying()) << effect->gameObject()->name;
}

TEST_F(HudMediaTest, MenuButtonsClick) {
  BootMenu();
  // This source belongs to the menu and supplies the clip to compare with; the playing is checked
  // on the sound controller's source instead.
  auto* source = MainMenu::instance->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "sounds/click.wav");
  // The click is heard through the sound controller, which the sound switch silences.
  engine::AudioSource& heard = *SoundController::instance->interactionSoundPlayer;
  EXPECT_FALSE(heard.isPlaying());
  // The first-run quality panel covers the menu; its close clicks too, so let that click end.
  ASSERT_TRUE(FingerPress(*MainMenu::instance->qualityCloseButton->gameObject()));
  ASSERT_TRUE(StepUntil([&] { return !heard.isPlaying(); }, 5 * 60));
  ASSERT_TRUE(FingerPress(*MainMenu::instance->settingButton->gameObject()));
  // Stops the test if nothing is playing, since the next line takes the front of the voice list.
  ASSERT_TRUE(heard.isPlaying()) << "the settings button clicked";
  EXPECT_EQ(heard.voices().front().clip, source->clip);
}

}  // namespace
