// The settings panel as drawn in every shipped language, right to left included, at a desktop
// window's and a phone's size: each of its texts is drawn inside the panel's window and no two
// share pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/language_panels.h"
#include "core/localization_manager.h"
#include "core/player_data_manager.h"
#include "core/main_menu.h"
#include "core/settings_panel.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_presenter.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/offscreen_window.h"
#include "support/game_scene_test.h"

using namespace game;

namespace {

struct Size {
  int width, height;
};

// Edges of a drawn rectangle, taken in order from the x, y, z and w of an item's bounds; x0 and y0
// must be the lower edges, or both checks below go wrong.
struct Ink {
  float x0, y0, x1, y1;
  // Two rectangles count as overlapping when they share more than 1.5 units on both axes. Widths
  // 10 to 50 and 49 to 90 share 1 and pass as neighbours; 48 to 90 would share 2 and count, if the
  // heights shared as much.
  bool Overlaps(const Ink& o) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > 1.5f && std::min(y1, o.y1) - std::max(y0, o.y0) > 1.5f;
  }
  // Allows one unit of overhang on each side, so rounding at an edge is no failure.
  bool Inside(const Ink& o) const { return x0 >= o.x0 - 1 && y0 >= o.y0 - 1 && x1 <= o.x1 + 1 && y1 <= o.y1 + 1; }
};

class SettingsPanelRenderTest : public testing_support::GameSceneTest, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(GetParam().width, GetParam().height);
    // A skip in SetUp keeps the test body from running, but TearDown still runs, so it has to cope
    // with an empty window_.
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
  }
  void TearDown() override {
    // The engine owns the render system, which was built on a reference to the window, so the
    // engine must be destroyed first.
    engine_.reset();
    window_.reset();
  }
  // Steps the scene, captures it and returns the items drawn in that capture. The render system is
  // added on the first call, so booting and opening panels run without it; later calls in the same
  // test reuse it.
  std::vector<engine::UiDrawnItem> Draw(const std::string& state) {
    if (!renderer_) {
      renderer_ = static_cast<engine::RenderSystem*>(engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
      // The result of this early call is dropped; the list that callers use is read after the
      // capture below.
      renderer_->uiDrawnItems();
    }
    Step(2);
    const engine::Bitmap frame = renderer_->Capture();
    // Pictures are written when the variable names a folder. The width in the name, as in
    // settings_0_1280.png and settings_0_2400.png, keeps the two screen sizes from overwriting
    // each other.
    if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR"))
      engine::Screenshot::WritePng(frame, std::string(dir) + "/settings_" + state + "_" + std::to_string(frame.width) + ".png");
    return renderer_->uiDrawnItems();
  }
  std::unique_ptr<engine::Window> window_;
  // Not owned: it points into the engine and is null until the first Draw.
  engine::RenderSystem* renderer_ = nullptr;
};

}  // namespace

TEST_P(SettingsPanelRenderTest, EveryLanguageFitsThePanel) {
  BootMenu();
  // The quality panel may be open after booting, and is closed before the settings are asked for.
  if (MainMenu::instance->qualityPanel.shown) Run("press Close\n");
  Run("press Settings\n");
  // A missing list becomes an empty one, which the size check below turns into a failure instead
  // of a loop that tests nothing.
  const auto languages = LocalizationManager::instance->GetLanguagesList().value_or(std::vector<std::string>{});
  ASSERT_GE(languages.size(), 3u);
  // The window is taken to be the panel's first child; if the scene's order changes, this must
  // follow.
  engine::GameObject* window = SettingsPanel::instance->SettingPanel.panel->transform().GetChild(0)->gameObject();
  for (size_t language = 0; language < languages.size(); ++language) {
    SCOPED_TRACE(languages[language]);
    Run("choose availableLanguages " + std::to_string(language) + "\nwait 1\n");
    // Stops here if the choice did not take effect, since the checks below would otherwise measure
    // the previous language again.
    ASSERT_EQ(LocalizationManager::instance->curSelectedLanguage, static_cast<int>(language));
    const auto drawn = Draw(std::to_string(language));
    // Stays all zero if the window is not among the drawn items, so its width is 0 and the check
    // for more than 100 fails.
    Ink frame{};
    std::vector<std::pair<const engine::Text*, Ink>> texts;
    for (const auto& item : drawn) {
      const Ink ink{item.bounds.x, item.bounds.y, item.bounds.z, item.bounds.w};
      if (item.graphic->gameObject() == window) frame = ink;
      auto* text = dynamic_cast<const engine::Text*>(item.graphic);
      // Texts that are nearly transparent or belong to other panels are left out, as they may lie
      // under or beside this one.
      if (text && item.opacity > 0.1f && text->transform()->IsChildOf(&SettingsPanel::instance->SettingPanel.panel->transform()))
        texts.emplace_back(text, ink);
    }
    ASSERT_GT(frame.x1 - frame.x0, 100) << "the panel's window is drawn";
    // Without a minimum, a panel with no texts would pass the loops below.
    ASSERT_GE(texts.size(), 12u);
    // Each pair is compared once, since j starts after i: 12 texts give 66 comparisons.
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(texts[i].second.Inside(frame)) << '"' << texts[i].first->text.get() << "\" leaves the window";
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(texts[i].second.Overlaps(texts[j].second))
            << '"' << texts[i].first->text.get() << "\" overlaps \"" << texts[j].first->text.get() << '"';
    }
  }
}

TEST_P(SettingsPanelRenderTest, TheFirstRunLanguagePanelShowsEachNameOnItsButton) {
  BootMenu();
  if (MainMenu::instance->qualityPanel.shown) Run("press Close\n");
  CurrentPlayer()->initialLocalizationSet = false;  // a record from before languages were chosen
  LanguagePanels::instance->SetLocalizationDropdown();
  Step(3);
  const auto& buttons = LanguagePanels::instance->languageButtons();
  ASSERT_EQ(buttons.size(), 3u);
  const auto drawn = Draw("first_run");
  for (const auto& button : buttons) {
    const engine::GameObject* label = button->transform().GetChild(0)->gameObject();
    Ink frame{}, ink{};
    for (const auto& item : drawn) {
      const Ink box{item.bounds.x, item.bounds.y, item.bounds.z, item.bounds.w};
      // The button's object may carry more than one graphic, so its frame is taken from the image
      // alone.
      if (item.graphic->gameObject() == button.get() && dynamic_cast<const engine::Image*>(item.graphic)) frame = box;
      if (item.graphic->gameObject() == label) ink = box;
    }
    // If neither label nor button were drawn, both rectangles would be zero and Inside would hold,
    // so the width is checked too.
    EXPECT_GT(ink.x1 - ink.x0, 10) << button->name << "'s name is drawn";
    EXPECT_TRUE(ink.Inside(frame)) << button->name << "'s name stays on its button";
  }
  // Index 2 is the third button, and the last check expects it to be the right-to-left language.
  Run("press Language_2\npress Continue\nwait 1\n");
  EXPECT_FALSE(LanguagePanels::instance->selectLanguagePanel.shown);
  EXPECT_TRUE(LocalizationManager::instance->IsArabicStyleLanguage());
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPanelRenderTest, ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const auto& screen) { return std::to_string(screen.param.width) + "x" + std::to_string(screen.param.height); });
