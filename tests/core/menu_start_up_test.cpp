// The menu start-up: its loading texts in order, what only the first visit of a run does, the
// automatic quality choice, the first-run quality panel and the menu's rewarded cash.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_controller.h"
#include "core/game_manager.h"
#include "engine/graphics/quality_settings.h"
#include "engine/graphics/system_info.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "core/serialization_manager.h"
#include "support/game_scene_test.h"
#include "ui/ui_controller.h"

using namespace game;

using testing_support::GameSceneTest;

namespace {

// Boots the menu scene and checks what its start-up leaves in shared state: the loading texts, the
// events sent, the player record and the panels. The helpers read GameManager::instance and
// MainMenu::instance, so the menu must be up before Count, Menu or ToggleStates is called. Tests
// either step through the loading to collect its texts or boot past it, then press buttons or call
// handlers and read the same state again. Table tests without a scene check the quality decision
// and the reading of the graphics version string.
class MenuStartUpTest : public GameSceneTest {
 protected:
  // Loads the menu and notes each loading text while the panel shows, until the menu is up.
  std::vector<std::string> BootNotingLoadingTexts() {
    std::vector<std::string> texts;
    EXPECT_TRUE(engine().LoadSceneNow(0));
    EXPECT_TRUE(StepUntil([&] {
      const GameManager* gm = GameManager::instance;
      // A text is noted only when it differs from the last one noted, so one that stays up for
      // many steps appears once. The first text seen is noted whatever it is.
      if (gm && gm->loadingPanelActive && (texts.empty() || texts.back() != gm->loadingText))
        texts.push_back(gm->loadingText);
      // The panel being down does not end the wait by itself; the data must be loaded too, or a
      // step with neither would pass for a finished start-up.
      return gm && gm->isDataLoaded && !gm->loadingPanelActive;
    }));
    return texts;
  }
  int Count(const std::string& event) const {
    const auto& events = GameManager::instance->sentEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), event));
  }
  MainMenu& Menu() { return *MainMenu::instance; }
  // Index i stands for quality level i + 1, so level 3 reads as {false, false, true}.
  std::vector<bool> ToggleStates() {
    std::vector<bool> on;
    for (auto& toggle : Menu().qltyToggles) on.push_back(toggle->isOn());
    return on;
  }
};

}  // namespace

TEST_F(MenuStartUpTest, FirstVisitShowsItsLoadingTextsInOrderThenTheMenuOfANewPlayer) {
  const std::vector<std::string> expected = {"", "Loading Files", "Loading Game Ads..", "Connecting With Remote.."};
  EXPECT_EQ(BootNotingLoadingTexts(), expected);
  EXPECT_EQ(Menu().CashText.text, "7200$");
  EXPECT_EQ(Menu().rvRewardText.text, "+40");
  EXPECT_FALSE(Menu().rvResponseContianer.shown);
  // The test device is judged level 3, so the event, the stored level and the third toggle must
  // all agree on it.
  EXPECT_EQ(Count("AutoQlty_3"), 1);
  EXPECT_EQ(CurrentPlayer()->selectedQualitySettings, 3);
  EXPECT_TRUE(Menu().qualityPanel.shown);
  // Already set while the panel is still open, so the panel counts as displayed without the player
  // having to close it.
  EXPECT_TRUE(CurrentPlayer()->qualityPnlDisplayed);
  EXPECT_EQ(Menu().qltyInsText.text, "We recommend the High quality settings for your device");
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{false, false, true}));
}

TEST_F(MenuStartUpTest, ReturningToTheMenuSkipsTheFilesAndTheServicesAlreadyStarted) {
  BootMenu();
  EnterGame();
  StepUntilStarted();
  // 7200 - 1200 = 6000, a sum that a new record could not show when the menu comes back.
  PlayerDataManager::instance->UpdateCash(-1200);
  UIController::instance->OnPressHome();
  // Both the scene and its menu must be there, because the next wait uses the instances without
  // testing them for null.
  ASSERT_TRUE(StepUntil([&] { return engine().activeSceneIndex() == 0 && MainMenu::instance; }));
  std::vector<std::string> texts;
  ASSERT_TRUE(StepUntil([&] {
    const GameManager* gm = GameManager::instance;
    if (gm->loadingPanelActive && (texts.empty() || texts.back() != gm->loadingText)) texts.push_back(gm->loadingText);
    // Waiting for a cash text as well makes sure the menu has been filled in before it is read
    // below.
    return !gm->loadingPanelActive && !Menu().CashText.text.empty();
  }));
  // Home's text stays up until the menu's start-up replaces it.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Saving Progress...");
  EXPECT_EQ(texts[1], "");
  // The ads text is not in this list, so the test leaves open whether a return visit shows it.
  for (const char* skipped : {"Loading Files", "Connecting With Remote.."})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), skipped), 0) << skipped;
  EXPECT_EQ(Menu().CashText.text, "6000$") << "the same record, not a reloaded one";
  EXPECT_FALSE(Menu().qualityPanel.shown) << "shown once per player record";
  // Still the one event from the first visit; a second automatic choice would make it 2.
  EXPECT_EQ(Count("AutoQlty_3"), 1);
}

TEST_F(MenuStartUpTest, ARecordWithAQualityGetsNoAutomaticChoiceAndClosingUnchangedSendsNothing) {
  PlayerData record;
  // A stored level takes the place of the automatic choice, and the recommendation names it: 2
  // reads as Medium, although this device would be judged 3.
  record.selectedQualitySettings = 2;
  ASSERT_TRUE(SerializationManager::Save(record, PlayerData::kKey));
  BootMenu();
  EXPECT_EQ(Count("AutoQlty_3") + Count("AutoQlty_2") + Count("AutoQlty_1"), 0);
  EXPECT_EQ(Menu().qltyInsText.text, "We recommend the Medium quality settings for your device");
  // The middle toggle still matches the stored level 2, so closing has no change to report.
  Menu().OnCloseQltyPnael();
  EXPECT_FALSE(Menu().qualityPanel.shown);
  EXPECT_EQ(Count("PlyrQlty_2"), 0);

  // Shown again by hand, as the panel has just been closed and its toggles must be reachable for a
  // finger press.
  Menu().qualityPanel.SetShown(true);
  ASSERT_TRUE(FingerPress(*Menu().qltyToggles[0]->gameObject()));
  EXPECT_EQ(ToggleStates(), (std::vector<bool>{true, false, false})) << "one quality at a time";
  ASSERT_TRUE(FingerPress(*Menu().qualityCloseButton->gameObject()));
  EXPECT_FALSE(Menu().qualityPanel.shown);
  EXPECT_EQ(CurrentPlayer()->selectedQualitySettings, 1);
  // This index counts from 0 while the record's level counts from 1, so level 1 is index 0.
  EXPECT_EQ(GameManager::instance->avlQualityStngs, 0);
  EXPECT_EQ(Count("PlyrQlty_1"), 1);
  Menu().qltyToggles[0]->SetIsOn(false);
  Menu().OnCloseQltyPnael();
  EXPECT_EQ(CurrentPlayer()->selectedQualitySettings, 1) << "no toggle on changes nothing";
}

TEST(AutomaticQuality, FromTheDevicesMemoryAndGraphicsInterface) {
  struct Case {
    DeviceCapabilities device;
    int level;
  };
  // Rows sit on the edges. 4000 MB with 513 gives 3, while 3999 MB gives 2 even with 2048. A
  // second value of 512 gives 1 despite 8000 MB, and so does a true flag.
  const Case cases[] = {
      {{3000, 1024, false}, 2}, {{1900, 4096, false}, 1}, {{8000, 512, false}, 1},
      {{8000, 1024, true}, 1},  {{4000, 513, false}, 3},  {{3999, 2048, false}, 2},
  };
  // A bare manager with no scene is enough, as the decision is worked out from the device set for
  // each row.
  GameManager manager;
  for (const Case& c : cases) {
    manager.device = c.device;
    EXPECT_EQ(manager.DecideQualitySettings(), c.level) << c.device.systemMemorySize << " MB";
  }
}

TEST_F(MenuStartUpTest, AWatchedMenuVideoPaysFortyShownWithoutTheDollarSign) {
  BootMenu();
  ASSERT_TRUE(FingerPress(*Menu().qualityCloseButton->gameObject())) << "the first-run quality panel covers the menu";
  ASSERT_TRUE(FingerPress(*Menu().rvButton->gameObject()));
  // Sent on the press itself, before the video has been watched; the success event follows later.
  EXPECT_EQ(Count("MainScrn_RV"), 1);
  ASSERT_TRUE(StepUntil([&] { return Count("successRVAd_main") == 1; }, 10 * 60)) << "the scripted video is watched";
  // 7200 + 40. The reward also rewrites the cash text without the sign that start-up puts after
  // the number.
  EXPECT_EQ(CurrentPlayer()->playerCash, 7240);
  EXPECT_EQ(Menu().CashText.text, "7240");
  EXPECT_TRUE(Menu().rvResponseContianer.shown);
  EXPECT_EQ(Menu().rvResponseContianer.text, "Reward Granted");
  EXPECT_EQ(Count("successRVAd_main"), 1);
  // Just past two seconds, by which time the message must have hidden itself.
  StepSeconds(2.05);
  EXPECT_FALSE(Menu().rvResponseContianer.shown);
}

TEST_F(MenuStartUpTest, AFailedMenuVideoShowsTheFacadesMessageAndPaysNothing) {
  BootMenu();
  // Calls the failure handler directly, so no video has to run; the text passed in is shown
  // unchanged.
  Menu().OnAdFailed("Ad Not Available!");
  EXPECT_EQ(Menu().rvResponseContianer.text, "Ad Not Available!");
  EXPECT_TRUE(Menu().rvResponseContianer.shown);
  EXPECT_EQ(CurrentPlayer()->playerCash, 7200);
  EXPECT_EQ(Count("failRVAd_main"), 1);
}

// The automatic choice on a first start reads the device the engine reports, and the level it
// picks is what the renderer then draws with.
TEST_F(MenuStartUpTest, AutomaticQualityReadsThisDeviceAndSetsTheRenderersLevel) {
  struct Case {
    const char* device;
    int memoryMB;
    engine::GraphicsDeviceType api;
    int videoMemoryMB;
    int level;
  };
  // A video memory of 0 is not treated as too little: 3000 MB with 0 gives Medium, while 512 gives
  // Low even with 8000 MB.
  const Case cases[] = {
      {"small phone", 1500, engine::GraphicsDeviceType::OpenGLES3, 0, engine::QualitySettings::kLow},
      {"old graphics interface", 8000, engine::GraphicsDeviceType::OpenGLES2, 2048, engine::QualitySettings::kLow},
      {"little video memory", 8000, engine::GraphicsDeviceType::OpenGLES3, 512, engine::QualitySettings::kLow},
      {"mid phone, shared memory", 3000, engine::GraphicsDeviceType::OpenGLES3, 0, engine::QualitySettings::kMedium},
      {"big tablet", 8000, engine::GraphicsDeviceType::OpenGLES3, 2048, engine::QualitySettings::kHigh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // Each row needs a new engine, because several rows expect the same event exactly once. The
    // device is set after this and before the boot, which reads it.
    StartEngine(LARKFIELD_DATA_DIR);
    engine::SystemInfo::SetSystemMemoryForTesting(c.memoryMB);
    engine::SystemInfo::SetGraphicsDevice("Test GPU", c.api, c.videoMemoryMB);
    // Starts from a level other than the expected one (1 when 3 is expected, otherwise 3), so the
    // final check cannot pass on a leftover value.
    engine::QualitySettings::SetQualityLevel(c.level == 3 ? 1 : 3);  // left from an earlier run
    BootNotingLoadingTexts();
    EXPECT_EQ(CurrentPlayer()->selectedQualitySettings, c.level);
    EXPECT_EQ(Count("AutoQlty_" + std::to_string(c.level)), 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.level);
  }
  // These values are static and would carry over into later tests. The loop uses EXPECT, not
  // ASSERT, so a failed row still reaches this reset.
  engine::SystemInfo::SetSystemMemoryForTesting(0);
  engine::SystemInfo::SetGraphicsDevice("Null Device", engine::GraphicsDeviceType::Null, 0);
}

TEST_F(MenuStartUpTest, ChoosingAQualityChangesWhatTheRendererDraws) {
  BootNotingLoadingTexts();
  // The argument is an index from 0, so 0 sets level 1 and 2 sets level 3.
  GameManager::instance->UpdateQualitySettings(0);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
  // Kept before the second update, since both getters answer for the level in force at the time.
  const int lowSegments = engine::QualitySettings::CurveSegments();
  const float lowParticles = engine::QualitySettings::ParticleShare();
  GameManager::instance->UpdateQualitySettings(2);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_GT(engine::QualitySettings::CurveSegments(), lowSegments) << "rounder shapes";
  EXPECT_GT(engine::QualitySettings::ParticleShare(), lowParticles) << "more particles";
}

TEST(GraphicsApi, NamedFromTheContextsVersionString) {
  struct Case {
    const char* version;
    engine::GraphicsDeviceType type;
  };
  // Only the version right after the name counts: the 2.1 in brackets must not turn an ES 3.0
  // context into ES 2. ES-CM 1.1 is grouped with ES 2, and a string that starts with a bare number
  // is desktop OpenGL.
  const Case cases[] = {
      {"OpenGL ES 3.2 Mesa 23.2.1", engine::GraphicsDeviceType::OpenGLES3},
      {"OpenGL ES 3.0 (ANGLE 2.1)", engine::GraphicsDeviceType::OpenGLES3},
      {"OpenGL ES 2.0 build 1.9@123", engine::GraphicsDeviceType::OpenGLES2},
      {"OpenGL ES-CM 1.1", engine::GraphicsDeviceType::OpenGLES2},
      {"4.6 (Core Profile) Mesa 23.2.1", engine::GraphicsDeviceType::OpenGLCore},
      {"", engine::GraphicsDeviceType::Null},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::SystemInfo::ParseGraphicsApi(c.version), c.type) << c.version;
}
