// Texts the game composes (numbers in a pattern, words put into one) and world texts read in the
// chosen language, a right-to-left one included, checked by what the screen draws; panels laid
// out mirrored while the language reads right to left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization_manager.h"
#include "core/localized_words.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/core/script_runner_player.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/right_to_left.h"
#include "engine/ui/text.h"
#include "engine/ui/text_direction.h"
#include "support/game_scene_test.h"
#include "support/screen_ui.h"
#include "ui/hud_messages.h"

using namespace game;
using testing_support::DrawnText;

TEST(LocalizedWords, NumbersTakenOutAndPutBack) {
  struct Case {
    const char* text;
    const char* pattern;
    std::vector<std::string> values;
  };
  const Case cases[] = {
      {"BANK LEVEL 12", "BANK LEVEL {0}", {"12"}},
      {"$1,500 Collected!", "${0} Collected!", {"1,500"}},
      {"Dispose of Trash in Dustbin (3/10)", "Dispose of Trash in Dustbin ({0}/{1})", {"3", "10"}},
      {"Wait 2.5 s.", "Wait {0} s.", {"2.5"}},  // a full stop after a number is not part of it
      {"No numbers", "No numbers", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ComposedText composed = PatternOf(c.text);
    EXPECT_EQ(composed.pattern, c.pattern);
    EXPECT_EQ(composed.values, c.values);
    EXPECT_EQ(FillPattern(composed.pattern, composed.values), c.text);
  }
  EXPECT_EQ(FillPattern("{0} and {1} and {x}", {"one"}), "one and {1} and {x}") << "a missing value stays as written";
}

namespace {

class LocalizedTextsTest : public testing_support::GameSceneTest {
 protected:
  // A person's way to a language: the menu's settings, the language list, close, then Play.
  void PlayIn(int language) {
    BootMenu();
    if (engine::script_actions::FindTarget(engine(), "QualityPanel")) Run("press Close\n");
    Run("press Settings\nchoose availableLanguages " + std::to_string(language) + "\n");
    ASSERT_TRUE(StepUntil([] { return !LocalizationManager::instance->isUpdatingTexts; }));
    Run("press SettingPanel/Close\n");
    EnterGame();
    StepUntilStarted();
    Step(2);
  }
  // What the message line draws after the game writes `text` to it.
  std::string MessageLineShowing(const std::string& text) {
    HudMessages::instance->DisplayInstructions(text);
    Step(2);
    return DrawnText(engine(), HudMessages::instance->instructionsText);
  }
  static std::string Arabic(const std::string& words) { return engine::ShapeRightToLeft(words); }
};

struct Composed {
  std::string shown;   // what the game writes
  std::string spanish;
  std::string arabic;  // before shaping
};

const std::vector<Composed> kComposed = {
    {"$120 Collected!", "¡$120 recogidos!", "تم جمع 120$!"},
    {"Stolen Money $45 Recovered!", "¡Dinero robado recuperado: $45!", "تم استرداد المال المسروق: 45$!"},
    {"Bank Will Unlock At Level 3", "El banco se desbloquea en el nivel 3", "يُفتح البنك عند المستوى 3"},
    {"Dispose of Trash in Dustbin (2/9)", "Tira la basura al cubo (2/9)", "ارمِ القمامة في السلة (2/9)"},
    {"Bank Unlocked!", "¡Banco desbloqueado!", "تم فتح البنك!"},
    {"DEPOSIT", "DEPÓSITO", "إيداع"},  // the row "Deposit", kept in capitals
    {"Unknown words 7", "Unknown words 7", "Unknown words 7"},  // no row: as the game wrote it
};

}  // namespace

TEST_F(LocalizedTextsTest, ComposedTextsReadInSpanish) {
  PlayIn(1);
  EXPECT_EQ(DrawnText(engine(), "HUDCanvas/LevelContainer/LevelText"), "NIVEL DEL BANCO 1");
  for (const Composed& c : kComposed) EXPECT_EQ(MessageLineShowing(c.shown), c.spanish) << c.shown;
  // A word put into a pattern is read in its own row: the pattern and the word both translate.
  EXPECT_EQ(MessageLineShowing(ComposeText("Tap To Pick {0}", {"Bank Unlocked!"})), "Toca para coger: ¡Banco desbloqueado!");
}

TEST_F(LocalizedTextsTest, ComposedAndWorldTextsReadRightToLeftInArabic) {
  PlayIn(2);
  ASSERT_TRUE(LocalizationManager::instance->IsArabicStyleLanguage());
  EXPECT_EQ(DrawnText(engine(), "HUDCanvas/LevelContainer/LevelText"), Arabic("مستوى البنك 1"));
  for (const Composed& c : kComposed) EXPECT_EQ(MessageLineShowing(c.shown), Arabic(c.arabic)) << c.shown;

  // A world text the game writes later reads in the language too, and back in English after.
  engine::GameObject* sign = engine().CreateObject("TestSign");
  auto* mesh = sign->AddComponent<engine::TextMesh>();
  mesh->text = "Bank Will Unlock At Level 4";
  Step(3);
  EXPECT_EQ(testing_support::DrawnText(engine(), *mesh), Arabic("يُفتح البنك عند المستوى 4"));
  mesh->text = "Coming Soon!";
  Step(2);
  EXPECT_EQ(testing_support::DrawnText(engine(), *mesh), Arabic("قريبًا!"));
  LocalizationManager::instance->OnUpdateLocalization(0, false);
  ASSERT_TRUE(StepUntil([] { return !LocalizationManager::instance->isUpdatingTexts; }));
  Step();
  EXPECT_EQ(testing_support::DrawnText(engine(), *mesh), "Coming Soon!");
}

namespace {
// The element at `path` below an active object, shown or not.
engine::GameObject* Below(engine::Engine& engine, const std::string& root, const std::string& path) {
  engine::GameObject* at = engine::script_actions::FindTarget(engine, root);
  for (size_t start = 0; at && start < path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    engine::GameObject* next = nullptr;
    for (engine::Transform* child : at->transform().children())
      if (child->gameObject()->name == path.substr(start, end - start)) next = child->gameObject();
    at = next;
    start = end + 1;
  }
  return at;
}
engine::Rect ScreenRectOf(engine::Engine& engine, const std::string& name) {
  const size_t slash = name.find('/');
  engine::GameObject* object = slash == std::string::npos ? engine::script_actions::FindTarget(engine, name)
                                                          : Below(engine, name.substr(0, slash), name.substr(slash + 1));
  EXPECT_TRUE(object) << name;
  return object ? engine::RectTransform::Of(*object)->screenRect() : engine::Rect{};
}
float MiddleX(const engine::Rect& r) { return r.x + r.width / 2; }
}  // namespace

TEST_F(LocalizedTextsTest, ArabicMirrorsTheHudCountersAndTheSettingsRowsAndEnglishRestoresThem) {
  PlayIn(2);
  const float width = static_cast<float>(engine::Screen::width());
  // The cash counter stands at the top right, its amount on the container's right part, and a
  // caption reads from the right.
  const engine::Rect cash = ScreenRectOf(engine(), "HUDCanvas/CashContainer");
  EXPECT_GT(MiddleX(cash), width / 2);
  EXPECT_GT(MiddleX(ScreenRectOf(engine(), "HUDCanvas/CashContainer/CashText")),
            MiddleX(ScreenRectOf(engine(), "HUDCanvas/CashContainer/CashChange")));
  EXPECT_LT(MiddleX(ScreenRectOf(engine(), "HUDCanvas/ClockContainer")), width / 2);
  // The look pad and the interact button keep their places for the hand that finds them.
  EXPECT_GT(MiddleX(ScreenRectOf(engine(), "HUDCanvas/FPSPanel/InteractButton")), width / 2);

  // The settings panel: captions on the right, their controls on the left; still pressed by touch.
  auto* change = Below(engine(), "HUDCanvas", "CashContainer/CashChange")->GetComponent<engine::Text>();
  ASSERT_EQ(change->alignment.get(), engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(engine::DrawnAlignment(*change), engine::TextAnchor::MiddleRight) << "a caption beside the amount keeps to its side";
  Run("press PauseButton\n");
  Run("press PausePanel/Settings\n");
  EXPECT_GT(MiddleX(ScreenRectOf(engine(), "SettingPanel/SoundCaption")), MiddleX(ScreenRectOf(engine(), "SettingPanel/MusicCaption")));
  EXPECT_GT(MiddleX(ScreenRectOf(engine(), "SettingPanel/LanguageCaption")),
            MiddleX(ScreenRectOf(engine(), "SettingPanel/availableLanguages")));

  Run("choose availableLanguages 0\n");
  ASSERT_TRUE(StepUntil([] { return !LocalizationManager::instance->isUpdatingTexts; }));
  Step();
  EXPECT_LT(MiddleX(ScreenRectOf(engine(), "SettingPanel/SoundCaption")), MiddleX(ScreenRectOf(engine(), "SettingPanel/MusicCaption")));
  EXPECT_LT(MiddleX(ScreenRectOf(engine(), "HUDCanvas/CashContainer")), width / 2);
  EXPECT_EQ(engine::DrawnAlignment(*change), engine::TextAnchor::MiddleLeft);
}
