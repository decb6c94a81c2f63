// LocalizationManager: the sheet of the game's texts (downloaded once a run, or the shipped copy),
// the current language, and the refresh of every localized label when the language changes.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/label_localizer.h"
#include "core/localization_sheet.h"
#include "engine/core/behaviour.h"

namespace engine {
class HttpRequest;
}

namespace game {

enum class LocalizationDataStatus { waiting = 0, fetching = 1, fetched = 2, failed = 3 };

class LocalizationManager : public engine::Behaviour {
 public:
  static constexpr long kTimeoutSeconds = 60;
  static constexpr size_t kMaxSheetBytes = 4 * 1024 * 1024;
  static constexpr int kCallbacksPerStep = 20;
  static constexpr const char* kSavedKey = "Localization";
  static constexpr const char* kAddressVariable = "LARKFIELD_SHEET_URL";
  static constexpr const char* kShippedSheet = "localization/sheet.tsv";

  // Authored; LARKFIELD_SHEET_URL overrides it. Empty: no download, the shipped sheet is used.
  std::string localizationDataUrl;
  static LocalizationManager* instance;
  std::vector<std::string> languages;
  std::vector<std::string> arabicStyleLanguages;
  std::map<std::string, LocalizedTexts> localizedTexts;
  std::map<int64_t, std::function<void()>> textUpdateCallbacks;
  std::function<void()> uiUpdateAction;
  std::function<void()> fetchingFailedAction;
  int curSelectedLanguage = 0;
  std::optional<std::string> selectedLanguage;
  LocalizationDataStatus dataStatus = LocalizationDataStatus::waiting;
  int64_t updateCallbackCounter = 0;
  bool isUpdatingTexts = false;

  LocalizationManager();
  ~LocalizationManager() override;
  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void InitializeLocalization();
  // nullopt until a sheet is loaded.
  std::optional<std::vector<std::string>> GetLanguagesList() const;
  bool IsLocalizationDataFethced() const { return dataStatus == LocalizationDataStatus::fetched; }
  void OnUpdateLocalization(int languageIndex, bool sceneUpdated);
  // The current language's text for the key (any letter case); "" when the key is unknown.
  std::string LocalizeText(const std::string& key) const;
  bool IsArabicStyleLanguage() const;
  int64_t RegisterCallback(std::function<void()> callback);
  void UnRegisterCallback(int64_t id);
  void RegisterUIUpdateCallback(std::function<void()> action) { uiUpdateAction = std::move(action); }
  void UnRegisterUIUpdateCallback() { uiUpdateAction = nullptr; }
  void RegisterFailedCallback(std::function<void()> action) { fetchingFailedAction = std::move(action); }
  void UnRegisterFailedAction() { fetchingFailedAction = nullptr; }

  // Loads a sheet's text; false (logged, nothing changed or saved) when it is not a sheet.
  bool LoadSheet(const std::string& text, bool applyLanguages, bool save);
  // A request is on its way.
  bool isRequesting() const { return request_ != nullptr; }
  // The address a fetch uses: the variable when set, else the authored one.
  std::string SheetAddress() const;

 private:
  engine::Routine UpdateAllTexts();
  void OnRequestEnded(bool ok, const std::string& body, const std::string& error);
  void Failed(const std::string& why);
  void LoadShippedSheet();

  std::unique_ptr<engine::HttpRequest> request_;
  LabelLocalizer labels_;
};

}  // namespace game
