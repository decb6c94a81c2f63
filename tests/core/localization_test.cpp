// The localization sheet's rules, the manager's language switch and refresh runs, the download
// from a loopback HTTP server (kept, saved, or refused when too large) and the language panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "core/game_manager.h"
#include "core/language_panels.h"
#include "core/localization_manager.h"
#include "core/localization_sheet.h"
#include "core/localized_words.h"
#include "core/player_data_manager.h"
#include "engine/core/files.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/right_to_left.h"
#include "core/main_menu.h"
#include "engine/ui/image.h"
#include "support/game_scene_test.h"
#include "support/loopback_server.h"

using namespace game;

namespace {

using testing_support::LoopbackServer;

// Points the localization download at a given URL for one scope. The variable belongs to the whole
// process, so a test declares this before BootMenu, which starts the fetch, and after the server,
// so that the address is withdrawn before the server is destroyed.
class ScopedAddress {
 public:
  explicit ScopedAddress(const std::string& url) { setenv(LocalizationManager::kAddressVariable, url.c_str(), 1); }
  // Also runs when a failed ASSERT leaves the test early, so the next test does not inherit the
  // address. The variable is removed, not set back to an earlier value.
  ~ScopedAddress() { unsetenv(LocalizationManager::kAddressVariable); }
};

}  // namespace

TEST(LocalizationSheet, ReadsItsRowsByTheRules) {
  // One sheet and what parsing it must give. The texts are those of the row found under key, in
  // the same order as languages; for a sheet that must fail, the last four fields are not read.
  struct Case {
    const char* name;
    std::string text;
    bool ok;
    std::vector<std::string> languages;
    std::vector<std::string> rightToLeft;
    std::string key;
    std::vector<std::string> texts;
  };
  // A header ending in " -1" marks a right-to-left language and the mark is dropped from its name.
  // A short row is filled up with empty texts, so each row has one per language. The binary case
  // passes its length, 9, because a string built from the literal alone would end at the zero byte
  // and leave a valid short row. The broken UTF-8 case ends in a lead byte with nothing after it.
  const Case cases[] = {
      {"right-to-left header", "English\tArabic -1\nHello\tمرحبا", true, {"English", "Arabic"}, {"Arabic"}, "hello", {"Hello", "مرحبا"}},
      {"keys lower-cased", "en\tes\nPLAY Now\tJugar", true, {"en", "es"}, {}, "play now", {"PLAY Now", "Jugar"}},
      {"a short row", "en\tes\tfr\nBank\tBanco", true, {"en", "es", "fr"}, {}, "bank", {"Bank", "Banco", ""}},
      {"the first of a key wins", "en\tes\nBuy\tComprar\nBUY\tAdquirir", true, {"en", "es"}, {}, "buy", {"Buy", "Comprar"}},
      {"a trailing newline adds the empty key", "en\tes\nA\tB\n", true, {"en", "es"}, {}, "", {"", ""}},
      {"CRLF line ends", "en\tes\r\nClose\tCerrar\r\n", true, {"en", "es"}, {}, "close", {"Close", "Cerrar"}},
      {"one line fails", "en\tes", false, {}, {}, "", {}},
      {"no text fails", "", false, {}, {}, "", {}},
      {"binary fails", std::string("en\tes\nA\0B", 9), false, {}, {}, "", {}},
      {"broken UTF-8 fails", "en\tes\nA\t\xC3", false, {}, {}, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sheet = LocalizationSheet::Parse(c.text);
    ASSERT_EQ(sheet.has_value(), c.ok);
    // A refused sheet has no value, so the checks below must not read it.
    if (!c.ok) continue;
    EXPECT_EQ(sheet->languages, c.languages);
    EXPECT_EQ(sheet->arabicStyleLanguages, c.rightToLeft);
    // Stops the test here if the key is missing, since at() on the next line would throw.
    ASSERT_TRUE(sheet->localizedTexts.count(c.key));
    EXPECT_EQ(sheet->localizedTexts.at(c.key).texts, c.texts);
  }
}

namespace {

// Gives the tests the manager and a way to wait for a download. Booting the menu loads the sheet
// and starts the fetch if an address is set, so whatever a test needs in place for that comes
// before BootMenu.
class LocalizationTest : public testing_support::GameSceneTest {
 protected:
  LocalizationManager& Manager() { return *LocalizationManager::instance; }
  // The download runs on real time, the frames on the fixed step: a frame waits a little for it.
  bool Arrived() {
    // Without this pause the frames could run through their limit before the server's answer has
    // had any real time to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Having a sheet is not enough, because the shipped one can stand in for a download; the
    // request must have ended as well.
    return Manager().IsLocalizationDataFethced() && !Manager().isRequesting();
  }
};

}  // namespace

TEST_F(LocalizationTest, TheShippedSheetTranslatesTheMenuAndRightToLeftIsShaped) {
  BootMenu();
  ASSERT_TRUE(Manager().IsLocalizationDataFethced());
  // A copy, so it stays as it was while the language changes below.
  const auto languages = *Manager().GetLanguagesList();
  ASSERT_GE(languages.size(), 3u);
  EXPECT_EQ(Manager().arabicStyleLanguages.size(), 1u);
  // The label is the button's first child, not the button itself.
  engine::GameObject* play = MainMenu::instance->playButton->gameObject()->transform().GetChild(0)->gameObject();
  ASSERT_TRUE(play);
  EXPECT_EQ(play->GetComponent<engine::Text>()->text.get(), "PLAY");

  // The quality panel may or may not be open after booting, so it is closed only when shown,
  // before the settings button is pressed.
  if (MainMenu::instance->qualityPanel.shown) {
    ASSERT_TRUE(FingerPress(*MainMenu::instance->qualityCloseButton));
  }
  ASSERT_TRUE(FingerPress(*MainMenu::instance->settingButton));
  auto* list = LanguagePanels::instance->availableLanguages.get();
  ASSERT_TRUE(list);
  list->SetValue(1);  // what a tap on the second option does
  // A language change refreshes the labels over several frames, so a label read straight after
  // SetValue could still hold the old words.
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  Step(2);
  EXPECT_EQ(play->GetComponent<engine::Text>()->text.get(), "JUGAR");
  // The choice is also written to the player record, not just to the manager.
  EXPECT_EQ(CurrentPlayer()->selectedLanguage, 1);

  list->SetValue(2);
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  Step(2);
  EXPECT_TRUE(Manager().IsArabicStyleLanguage());
  // The label holds the shaped form of the words, so the sheet's plain Arabic text would not match
  // it.
  EXPECT_EQ(play->GetComponent<engine::Text>()->text.get(), engine::ShapeRightToLeft("العب"));
  // Words the game writes later follow the language too.
  GameManager::instance->EnableLoadingScreen(true, "Saving Progress...");
  engine::Text* loading = GameManager::instance->loadingIns.get();
  Step();
  EXPECT_EQ(loading->text.get(), engine::ShapeRightToLeft("جارٍ حفظ التقدم..."));
}

TEST_F(LocalizationTest, ARefreshRunsTwentyCallbacksAStepAndTheCurrentLanguageAgainDoesNothing) {
  BootMenu();
  // The refresh begun by booting must end first, or it would still be going through the callbacks
  // that the next line clears.
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  // Removes the labels' own callbacks, so that the 45 registered below are the only ones counted.
  Manager().textUpdateCallbacks.clear();
  std::vector<int> frames;
  for (int i = 0; i < 45; ++i)
    Manager().RegisterCallback([&] { frames.push_back(static_cast<int>(engine().time().frameCount())); });
  // Both conditions matter: the language is unchanged and the flag is false, so no run starts. The
  // same call with true further down does start one.
  Manager().OnUpdateLocalization(Manager().curSelectedLanguage, false);
  Step(3);
  EXPECT_TRUE(frames.empty()) << "the current language again, with no scene update";

  Manager().OnUpdateLocalization(Manager().curSelectedLanguage, true);
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  // A map keeps the frames in order, so the counts read as the steps ran: 45 callbacks at 20 a
  // step give 20, 20 and 5.
  std::map<int, int> perFrame;
  for (int f : frames) ++perFrame[f];
  std::vector<int> counts;
  for (auto [frame, count] : perFrame) counts.push_back(count);
  EXPECT_EQ(counts, (std::vector<int>{20, 20, 5}));

  const int before = Manager().curSelectedLanguage;
  // The flag is true, so the language is kept because of the bad index and not because the call
  // was skipped.
  Manager().OnUpdateLocalization(7, true);
  EXPECT_EQ(Manager().curSelectedLanguage, before) << "an index past the list keeps the current one";
}

TEST_F(LocalizationTest, ADownloadedSheetIsSavedAndSwitchesALabel) {
  // The languages differ from those of the shipped sheet, so the list checked below can only have
  // come from the download.
  LoopbackServer server("English\tPirate\nPLAY\tPLUNDER\n");
  ScopedAddress address(server.url());
  BootMenu();
  ASSERT_TRUE(StepUntil([&] { return Arrived(); }));
  EXPECT_EQ(*Manager().GetLanguagesList(), (std::vector<std::string>{"English", "Pirate"}));
  // The sheet is written to the player's records under this key as soon as it has been accepted.
  EXPECT_TRUE(engine::files::Exists(RecordPath(LocalizationManager::kSavedKey)));
  engine::Text* play = MainMenu::instance->playButton->gameObject()->transform().GetChild(0)->gameObject()->GetComponent<engine::Text>();
  // The flag can be false here because index 1 is not the current language, and a real change
  // starts a refresh by itself.
  Manager().OnUpdateLocalization(1, false);
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  Step();
  EXPECT_EQ(play->text.get(), "PLUNDER");
}

TEST_F(LocalizationTest, ASecondFetchWhileOneIsInFlightIsNotStarted) {
  LoopbackServer server("English\tPirate\nPLAY\tPLUNDER\n", 300);
  ScopedAddress address(server.url());
  BootMenu();
  // The answer must still be on its way at this point; had it already come, the next call would
  // not show that a second fetch is held back.
  ASSERT_TRUE(Manager().isRequesting());
  Manager().InitializeLocalization();
  ASSERT_TRUE(StepUntil([&] { return Arrived(); }));
  // Counted by the server, so a second request would be noticed even if both brought the same
  // sheet.
  EXPECT_EQ(server.served(), 1);
  Manager().InitializeLocalization();
  EXPECT_FALSE(Manager().isRequesting()) << "a fetched sheet is not fetched again";
}

TEST_F(LocalizationTest, AnOversizedAnswerIsRefusedNothingIsSavedAndTheShippedSheetStands) {
  std::string huge = "English\tHuge\n";
  // The body alone is as long as the limit, and the 13 bytes of the header line take the answer
  // over it.
  huge.append(LocalizationManager::kMaxSheetBytes, 'x');
  LoopbackServer server(huge);
  ScopedAddress address(server.url());
  BootMenu();
  // The wait ends although the download was refused, because the request is over and the shipped
  // sheet is loaded.
  ASSERT_TRUE(StepUntil([&] { return Arrived(); }));
  EXPECT_FALSE(engine::files::Exists(RecordPath(LocalizationManager::kSavedKey)));
  EXPECT_EQ(Manager().GetLanguagesList()->at(1), "Español") << "the shipped sheet stands in";
  // A refused answer is shown to the player through the same panel as a missing connection, and
  // its button lets them go on with the shipped sheet.
  EXPECT_TRUE(LanguagePanels::instance->noInternetPanel.shown);
  ASSERT_TRUE(FingerPress(*LanguagePanels::instance->noInternetContinue));
  EXPECT_FALSE(LanguagePanels::instance->noInternetPanel.shown);
  const auto& events = GameManager::instance->sentEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "Lclztn_FlPnl"), events.end());
}

TEST_F(LocalizationTest, AStoredLanguagePastTheListFallsBackAndSevenLanguagesMakeThreeRows) {
  BootMenu();
  // Lets the boot's refresh finish before the sheet under it is replaced.
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  ASSERT_TRUE(Manager().LoadSheet("a\tb\tc\td\te\nx\n", false, false));
  // The sheet has five languages, so 4 is the last valid index and 7 must be turned into 0 in the
  // record as well as in the list.
  CurrentPlayer()->selectedLanguage = 7;
  LanguagePanels::instance->SetLocalizationDropdown();
  EXPECT_EQ(CurrentPlayer()->selectedLanguage, 0);
  EXPECT_EQ(LanguagePanels::instance->availableLanguages->value(), 0);
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));

  ASSERT_TRUE(Manager().LoadSheet("a\tb\tc\td\te\tf\tg\nx\n", false, false));
  // While this is false, setting up the dropdown also opens the first-run language choice, which
  // the rest of the test needs.
  CurrentPlayer()->initialLocalizationSet = false;
  LanguagePanels::instance->SetLocalizationDropdown();
  ASSERT_TRUE(LanguagePanels::instance->selectLanguagePanel.shown);
  const auto& grid = *LanguagePanels::instance->languageBtnCntnr;
  // The row height is cut to a whole number before it is multiplied: a cell and spacing of 100.6
  // would count as 100, and three rows as 300 rather than 301.
  const float rowHeight = std::trunc(grid.cellSize->y + grid.spacing->y);
  auto* rect = grid.gameObject()->GetComponent<engine::RectTransform>();
  // Seven buttons at three to a row need three rows, the last holding one button. Only the top
  // padding is added.
  EXPECT_FLOAT_EQ(rect->sizeDelta->y, static_cast<float>(grid.padding->top) + 3 * rowHeight);
  ASSERT_EQ(LanguagePanels::instance->languageButtons().size(), 7u);
  // The buttons are pressed once the refresh is over and one more frame has run, so the panel has
  // settled.
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  Step();
  ASSERT_TRUE(FingerPress(*LanguagePanels::instance->languageButtons()[4]));
  // Pressing a language button stores the choice at once; the continue button then closes the
  // panel.
  EXPECT_EQ(CurrentPlayer()->selectedLanguage, 4);
  ASSERT_TRUE(FingerPress(*LanguagePanels::instance->continueButton));
  EXPECT_FALSE(LanguagePanels::instance->selectLanguagePanel.shown);
  ASSERT_TRUE(StepUntil([&] { return !Manager().isUpdatingTexts; }));
  EXPECT_EQ(Manager().curSelectedLanguage, 4);
}

TEST(ShippedSheet, EveryRowTranslatesEachLanguageOnce) {
  const auto text = engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) + "/assets/localization/sheet.tsv");
  ASSERT_TRUE(text);
  const auto sheet = LocalizationSheet::Parse(*text);
  ASSERT_TRUE(sheet);
  ASSERT_GE(sheet->languages.size(), 3u);
  EXPECT_EQ(sheet->arabicStyleLanguages.size(), 1u);
  size_t rows = 0;
  // Starts after the header line and goes through the raw text, since the parsed sheet has already
  // filled short rows and dropped repeated keys.
  for (size_t start = text->find('\n') + 1; start < text->size(); ++rows) {
    const size_t end = text->find('\n', start);
    const std::string row = text->substr(start, end - start);
    // One tab fewer than there are languages: three languages need exactly two. Parsing would
    // accept a row with fewer, so a missing translation is caught only here.
    EXPECT_EQ(static_cast<size_t>(std::count(row.begin(), row.end(), '\t')), sheet->languages.size() - 1) << row;
    start = end + 1;
  }
  // One empty key comes from the final line end.
  EXPECT_EQ(sheet->localizedTexts.size(), rows + 1) << "a key written twice hides its later row";
}

namespace {
// The words of every label and world text authored in `node` (an object, its components and
// children, and the objects nested in component fields), skipping those marked to show their
// words as given.
bool IsComponent(const nlohmann::json& node, const char* type) {
  // A node without a type, or with one that is not a string, counts as no match rather than an
  // error.
  const auto it = node.find("type");
  return it != node.end() && it->is_string() && *it == type;
}

// Walks the tree depth first and adds each text as "file: words", so a failure can name where the
// label was authored. The unlocalized flag is true only while the components of a marked object
// are visited.
void CollectAuthoredWords(const nlohmann::json& node, const std::string& file, std::vector<std::string>& out,
                          bool unlocalized = false) {
  if (node.is_array()) {
    // The flag is handed on unchanged because components sit in an array, one level between the
    // object and its Text.
    for (const auto& item : node) CollectAuthoredWords(item, file, out, unlocalized);
    return;
  }
  if (!node.is_object()) return;
  if ((IsComponent(node, "Text") || IsComponent(node, "TextMesh")) && !unlocalized && node.contains("text") &&
      node["text"].is_string())
    out.push_back(file + ": " + node["text"].get<std::string>());
  // The mark sits beside the label's Text on the same object.
  bool marked = false;
  // All components are looked at before any is visited, so the mark works whether it stands before
  // or after the Text.
  if (const auto components = node.find("components"); components != node.end() && components->is_array())
    for (const auto& c : *components) marked = marked || (c.is_object() && IsComponent(c, "UnlocalizedText"));
  // Only the object's own components inherit the mark. Children and objects nested in component
  // fields start without it and need their own.
  for (const auto& [key, value] : node.items())
    CollectAuthoredWords(value, file, out, key == "components" ? marked : false);
}

// A label worth translating has a word in it: two letters in a row ("X", "$ 0" and "02 : 00" have none).
bool HasWord(const std::string& text) {
  // Starts at the second character, so an empty text or a single letter has no pair and gives
  // false. The casts are needed because isalpha is undefined for negative values, which the bytes
  // of UTF-8 text can be.
  for (size_t i = 1; i < text.size(); ++i)
    if (std::isalpha(static_cast<unsigned char>(text[i - 1])) && std::isalpha(static_cast<unsigned char>(text[i])))
      return true;
  return false;
}
}  // namespace

TEST(ShippedSheet, EveryAuthoredLabelWithWordsHasARow) {
  const std::string root = std::string(LARKFIELD_SOURCE_DIR) + "/assets/";
  const auto sheetText = engine::files::ReadAll(root + "localization/sheet.tsv");
  ASSERT_TRUE(sheetText);
  const auto sheet = LocalizationSheet::Parse(*sheetText);
  ASSERT_TRUE(sheet);
  std::vector<std::string> labels;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : std::filesystem::directory_iterator(root + folder)) {
      if (entry.path().extension() != ".json") continue;
      const auto text = engine::files::ReadAll(entry.path().string());
      ASSERT_TRUE(text) << entry.path();
      CollectAuthoredWords(nlohmann::json::parse(*text), entry.path().filename().string(), labels);
    }
  // An empty list would pass the loop below without checking anything, so the walk must first be
  // shown to have worked.
  ASSERT_GT(labels.size(), 100u) << "the walk found the labels";
  for (const std::string& label : labels) {
    // Takes the file name off again: "menu.json: PLAY" is cut after the first ": " and leaves
    // "PLAY", and a later ": " inside the words is kept.
    std::string words = label.substr(label.find(": ") + 2);
    // This also guarantees a character that is not a space, which the two trimming lines below
    // rely on.
    if (!HasWord(words)) continue;
    words = words.substr(words.find_first_not_of(' '));  // spaces around a text stay as written
    words = words.substr(0, words.find_last_not_of(' ') + 1);
    // A text with numbers is found by its pattern ("SAFE {0}").
    EXPECT_TRUE(sheet->localizedTexts.count(LocalizationSheet::KeyOf(words)) ||
                sheet->localizedTexts.count(LocalizationSheet::KeyOf(PatternOf(words).pattern)))
        << "no sheet row for " << label;
  }
}

namespace {
// Every string under one of `keys` in `node`.
void CollectNamed(const nlohmann::json& node, const std::set<std::string>& keys, std::vector<std::string>& out) {
  // There is no return here: once its items are done, an array leaves at the next check because it
  // is not an object.
  if (node.is_array())
    for (const auto& item : node) CollectNamed(item, keys, out);
  if (!node.is_object()) return;
  for (const auto& [key, value] : node.items()) {
    if (keys.count(key) && value.is_string()) out.push_back(value.get<std::string>());
    // Called for each value, including a string just added, which is neither array nor object and
    // so returns at once.
    CollectNamed(value, keys, out);
  }
}
}  // namespace

// The store's categories and items are shown by their catalogue names, which the labels' own
// authored words do not cover.
TEST(ShippedSheet, EveryCatalogueNameHasARow) {
  const std::string root = std::string(LARKFIELD_SOURCE_DIR) + "/assets/";
  const auto sheet = LocalizationSheet::Parse(*engine::files::ReadAll(root + "localization/sheet.tsv"));
  ASSERT_TRUE(sheet);
  std::vector<std::string> names;
  // The fields that hold catalogue names; one stored under any other key would not be checked.
  const std::set<std::string> keys = {"itemName", "subName", "catName"};
  CollectNamed(nlohmann::json::parse(*engine::files::ReadAll(root + "scenes/menu.json")), keys, names);
  // Goes into subfolders, unlike the walk over the scenes and templates above.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "DataLoad"))
    if (entry.path().extension() == ".json")
      CollectNamed(nlohmann::json::parse(*engine::files::ReadAll(entry.path().string())), keys, names);
  ASSERT_GT(names.size(), 40u) << "the walk found the catalogue";
  // The whole name must be a key, apart from what KeyOf evens out: spaces are not trimmed and a
  // number is not turned into a pattern, as is done for labels.
  for (const std::string& name : names)
    EXPECT_TRUE(sheet->localizedTexts.count(LocalizationSheet::KeyOf(name))) << "no sheet row for " << name;
}
