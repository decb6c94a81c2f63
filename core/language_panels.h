// LanguagePanels: the language half of the kept game manager's settings: the language list, the
// first-run language panel (a grid of buttons, three a row) and the sheet's download-failure panel.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/ui_label.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/layout_group.h"

namespace game {

class LanguagePanels : public engine::Behaviour {
 public:
  static constexpr int kButtonsPerRow = 3;
  static LanguagePanels* instance;

  engine::Ref<engine::Dropdown> availableLanguages;
  UiPanel languageLoadingTxt{true};
  UiPanel noInternetPanel;
  engine::Ref<engine::Button> noInternetContinue;
  UiPanel selectLanguagePanel;
  engine::Ref<engine::GridLayoutGroup> languageBtnCntnr;
  engine::TemplateRef languageBtnRef;  // its first child is the label
  std::vector<std::string> initialLnguageBtnImgs;  // 0 normal, 1 selected
  std::vector<engine::Color> lngugBtnColors;
  engine::Ref<engine::Button> continueButton;
  std::shared_ptr<engine::AudioClip> uiButtonSound;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetLocalizationDropdown();
  void SetLocalization(bool sceneUpdated);
  void SetInitialLanguageSelectPanel(const std::vector<std::string>& languages);
  void OnSelectInitialLanguage(int index);
  void OnContinueInitialLanguagePanel();
  void OnChangeLanguage(int position);
  void OnChangeLocalizationLanguage();
  void OnLanguageFetchingFailed();
  void OnContinueFailedFetching();

  const std::vector<engine::Ref<engine::GameObject>>& languageButtons() const { return languageButtons_; }

 private:
  void SetButtonLook(size_t index, size_t look);
  std::vector<engine::Ref<engine::GameObject>> languageButtons_;
};

}  // namespace game
