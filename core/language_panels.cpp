// The language list, the first-run language panel and the failure panel.
#include "core/language_panels.h"

#include <cmath>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/localization_manager.h"
#include "core/localize_text.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/right_to_left.h"
#include "ui/dept_tab_widgets.h"

namespace game {

// Offers the loaded sheet's languages and passes the player's choice on to LocalizationManager.
// SetLocalizationDropdown starts the flow once a sheet is in: it fills the list, corrects the
// stored index, applies it and, on the first run, opens the button grid. List and grid both write
// selectedLanguage in the player data, an index into the sheet's language order. SetLocalization
// reads it back from there, so the index has to be stored before that call.
LanguagePanels* LanguagePanels::instance = nullptr;
REGISTER_COMPONENT(LanguagePanels);

namespace {
constexpr float kCaptionDelayAfterContinue = 0.5f;
}  // namespace

void LanguagePanels::ReadFields(engine::FieldReader& f) {
  f("availableLanguages", availableLanguages)("languageLoadingTxt", languageLoadingTxt);
  f("noInternetPanel", noInternetPanel)("noInternetContinue", noInternetContinue);
  f("selectLanguagePanel", selectLanguagePanel)("languageBtnCntnr", languageBtnCntnr)("languageBtnRef", languageBtnRef);
  f("initialLnguageBtnImgs", initialLnguageBtnImgs)("lngugBtnColors", lngugBtnColors);
  f("continueButton", continueButton);
  engine::AudioClip::Read(f, "uiButtonSound", uiButtonSound);
}

void LanguagePanels::Awake() { engine::TakeNewestInstance(instance, this); }

void LanguagePanels::OnDestroy() { engine::ReleaseInstance(instance, this); }

void LanguagePanels::Start() {
  if (availableLanguages) {
    // Until the sheet is in, the list waits behind its loading line.
    if (!LocalizationManager::instance || !LocalizationManager::instance->IsLocalizationDataFethced()) {
      availableLanguages->gameObject()->SetActive(false);
      languageLoadingTxt.SetShown(true);
    }
    availableLanguages->onValueChanged.Subscribe(this, [this](int position) { OnChangeLanguage(position); });
  }
  if (noInternetContinue) noInternetContinue->onClick.Subscribe(this, [this] { OnContinueFailedFetching(); });
  if (continueButton) continueButton->onClick.Subscribe(this, [this] { OnContinueInitialLanguagePanel(); });
}

void LanguagePanels::SetLocalizationDropdown() {
  LocalizationManager* manager = LocalizationManager::instance;
  PlayerData* player = CurrentPlayer();
  if (!manager || !player) return;
  const std::vector<std::string> languages = manager->GetLanguagesList().value_or(std::vector<std::string>{});
  languageLoadingTxt.SetShown(false);
  if (availableLanguages) {
    availableLanguages->gameObject()->SetActive(true);
    availableLanguages->ClearOptions();
    // Each name is drawn in its own script, whatever language is current.
    std::vector<std::string> shown;
    for (const std::string& name : languages) shown.push_back(engine::ShapeRightToLeft(name));
    availableLanguages->AddOptions(shown);
  }
  // Valid indexes run from 0 to the count less one: with three languages 2 is kept, while 3 or -1
  // becomes 0. This comes before the index is given to the list and to SetLocalization.
  if (player->selectedLanguage < 0 || player->selectedLanguage >= static_cast<int>(languages.size())) {
    engine::log::Info("Stored language {} is not in the sheet's {}; using the first", player->selectedLanguage,
                      languages.size());
    player->selectedLanguage = 0;
  }
  // Set without notifying, since a plain change would come back through the onValueChanged
  // handler.
  if (availableLanguages) availableLanguages->SetValueWithoutNotify(player->selectedLanguage);
  // True forces a refresh even when the stored index equals the manager's current one. Both may be
  // 0 after a load, and the labels would otherwise keep their old words.
  SetLocalization(true);
  if (!player->initialLocalizationSet) {
    // Marked as the panel opens, not when Continue is pressed, so a later sheet load does not open
    // it again.
    player->initialLocalizationSet = true;
    SetInitialLanguageSelectPanel(languages);
  }
}

void LanguagePanels::SetLocalization(bool sceneUpdated) {
  if (LocalizationManager::instance && CurrentPlayer())
    LocalizationManager::instance->OnUpdateLocalization(CurrentPlayer()->selectedLanguage, sceneUpdated);
}

void LanguagePanels::SetInitialLanguageSelectPanel(const std::vector<std::string>& languages) {
  selectLanguagePanel.SetShown(true);
  // The grid may be filled from an earlier call, so its buttons are destroyed before the
  // references to them are dropped.
  for (auto& button : languageButtons_)
    if (button) engine::Destroy(button.get());
  languageButtons_.clear();
  engine::GameObject* container = languageBtnCntnr ? languageBtnCntnr->gameObject() : nullptr;
  for (size_t i = 0; i < languages.size(); ++i) {
    // Captured by value in the click handler, which runs long after the loop variable is gone.
    const int index = static_cast<int>(i);
    engine::GameObject* button = MakeDeptButton(languageBtnRef, container, "Language_" + std::to_string(i), languages[i],
                                                this, [this, index] { OnSelectInitialLanguage(index); });
    if (!button) continue;
    button->transform().localScale = engine::Vec3{1, 1, 1};
    if (engine::GameObject* label = ChildAt(button, 0))
      if (auto* localized = label->GetComponent<LocalizeText>()) localized->UpdateText(languages[i]);
    languageButtons_.emplace_back(button);
  }
  // The first language starts out highlighted; look 1 is selected, 0 normal.
  for (size_t i = 0; i < languageButtons_.size(); ++i) SetButtonLook(i, i == 0 ? 1 : 0);
  if (continueButton) continueButton->interactable = true;
  if (!languageBtnCntnr) return;
  // Rounds up so a part-filled last row still counts: 7 languages give (7 + 2) / 3 = 3 rows, 6
  // give 8 / 3 = 2.
  const int rows = (static_cast<int>(languages.size()) + kButtonsPerRow - 1) / kButtonsPerRow;
  const auto rowHeight = static_cast<int>(languageBtnCntnr->cellSize->y + languageBtnCntnr->spacing->y);
  // The container grows to hold the rows. With a top padding of 10, cells 80 high and a spacing of
  // 20, three rows need 10 + 3 * 100 = 310.
  if (auto* rect = container->GetComponent<engine::RectTransform>())
    rect->SetSizeWithCurrentAnchors(1, static_cast<float>(languageBtnCntnr->padding->top + rows * rowHeight));
}

// An index past the buttons, or a button already destroyed, is ignored.
void LanguagePanels::SetButtonLook(size_t index, size_t look) {
  if (index < languageButtons_.size() && languageButtons_[index])
    SetDeptButtonLook(languageButtons_[index].get(), initialLnguageBtnImgs, lngugBtnColors, look);
}

// Only stores the choice and moves the highlight; the texts change when Continue calls
// SetLocalization. Clearing all the looks first leaves just one button selected.
void LanguagePanels::OnSelectInitialLanguage(int index) {
  for (size_t i = 0; i < languageButtons_.size(); ++i) SetButtonLook(i, 0);
  SoundController::Play(uiButtonSound);
  if (PlayerData* player = CurrentPlayer()) player->selectedLanguage = index;
  SetButtonLook(static_cast<size_t>(index), 1);
  if (continueButton) continueButton->interactable = true;
}

void LanguagePanels::OnContinueInitialLanguagePanel() {
  selectLanguagePanel.SetShown(false);
  // False lets the manager skip the refresh when the chosen language is already the current one.
  SetLocalization(false);
  if (availableLanguages && CurrentPlayer()) availableLanguages->SetValueWithoutNotify(CurrentPlayer()->selectedLanguage);
  // The refresh started above can span several frames, so the list's caption is redrawn by a
  // delayed call and not here.
  Invoke([this] { OnChangeLocalizationLanguage(); }, kCaptionDelayAfterContinue);
}

void LanguagePanels::OnChangeLanguage(int position) {
  PlayerData* player = CurrentPlayer();
  // Picking the language already stored does nothing, which spares a full refresh of the labels.
  if (!player || position == player->selectedLanguage) return;
  player->selectedLanguage = position;
  SetLocalization(false);
  OnChangeLocalizationLanguage();
}

void LanguagePanels::OnChangeLocalizationLanguage() {
  if (!availableLanguages || !LocalizationManager::instance || !LocalizationManager::instance->IsLocalizationDataFethced())
    return;
  // Brings the list in line with the stored index before its caption is redrawn, again without
  // reaching OnChangeLanguage.
  if (CurrentPlayer()) availableLanguages->SetValueWithoutNotify(CurrentPlayer()->selectedLanguage);
  availableLanguages->RefreshShownValue();
}

void LanguagePanels::OnLanguageFetchingFailed() { noInternetPanel.SetShown(true); }

void LanguagePanels::OnContinueFailedFetching() {
  noInternetPanel.SetShown(false);
  LogEvent("Lclztn_FlPnl");
}

}  // namespace game
