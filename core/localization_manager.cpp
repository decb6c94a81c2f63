// The localization manager: fetching and loading the sheet, switching languages, refresh runs.
#include "core/localization_manager.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/singleton.h"
#include "engine/platform/http_request.h"

namespace game {

// Holds the loaded sheet and the current language, and refreshes labels through the callbacks they
// register. InitializeLocalization starts a download or reads the shipped file; Update polls the
// request, and both routes end in LoadSheet, which replaces the tables and may call
// uiUpdateAction. A language change enters through OnUpdateLocalization, which starts
// UpdateAllTexts as a routine over several frames. dataStatus tells whether the tables can be
// used, and isUpdatingTexts keeps two refresh runs from overlapping.
LocalizationManager* LocalizationManager::instance = nullptr;
REGISTER_COMPONENT(LocalizationManager);

// Defined here because the header only forward-declares HttpRequest, and unique_ptr needs the
// complete type to delete it.
LocalizationManager::LocalizationManager() = default;
LocalizationManager::~LocalizationManager() = default;

void LocalizationManager::ReadFields(engine::FieldReader& f) { f("localizationDataUrl", localizationDataUrl); }

void LocalizationManager::Awake() {
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void LocalizationManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

std::string LocalizationManager::SheetAddress() const {
  // A variable that is set but empty still wins, and so selects the shipped sheet.
  if (const char* address = std::getenv(kAddressVariable)) return address;
  return localizationDataUrl;
}

void LocalizationManager::InitializeLocalization() {
  // A second call does nothing while a request is pending or once a sheet is loaded. After a
  // failure that left no sheet, it tries again.
  if (request_ || dataStatus == LocalizationDataStatus::fetched) return;
  const std::string address = SheetAddress();
  if (address.empty()) {
    LoadShippedSheet();
    return;
  }
  try {
    request_ = std::make_unique<engine::HttpRequest>(address, kTimeoutSeconds, kMaxSheetBytes);
  } catch (const std::exception& e) {
    engine::log::Error("Exception occured: {}", e.what());
  }
}

void LocalizationManager::Update() {
  labels_.AttachToNewLabels(engine::Engine::Get());
  if (!request_ || !request_->done()) return;
  // The result is copied out before the request is destroyed. Resetting first also means
  // isRequesting() is already false when the callbacks run.
  const engine::HttpRequest::Result result = request_->result();
  request_.reset();
  OnRequestEnded(result.ok, result.body, result.error);
}

void LocalizationManager::OnRequestEnded(bool ok, const std::string& body, const std::string& error) {
  if (!ok) {
    Failed("the download failed: " + error);
    return;
  }
  // If a sheet is already loaded, the new one replaces it without calling uiUpdateAction.
  if (!LoadSheet(body, dataStatus != LocalizationDataStatus::fetched, true)) Failed("the answer is not a sheet");
}

// A failure after a good load changes nothing; before one the failure is told and the shipped
// sheet stands in, so the texts still follow the player's language.
void LocalizationManager::Failed(const std::string& why) {
  engine::log::Warning("Localization sheet from {}: {}", SheetAddress(), why);
  if (dataStatus == LocalizationDataStatus::fetched) return;
  dataStatus = LocalizationDataStatus::failed;
  // Called while the status is still failed; the shipped sheet loaded next turns it to fetched.
  if (fetchingFailedAction) fetchingFailedAction();
  LoadShippedSheet();
}

void LocalizationManager::LoadShippedSheet() {
  const std::string path = engine::files::Join(engine::Paths::ReadOnlyDataPath(), kShippedSheet);
  const std::optional<std::string> text = engine::files::ReadAll(path);
  if (!text) {
    engine::log::Error("The shipped localization sheet {} is missing; texts show as written", path);
    return;
  }
  // The shipped copy is not saved, since it can be read again from the installed files.
  LoadSheet(*text, true, false);
}

bool LocalizationManager::LoadSheet(const std::string& text, bool applyLanguages, bool save) {
  std::optional<LocalizationSheet> sheet;
  // Parsed into a local sheet, so a refused text leaves the current tables untouched.
  if (text.size() <= kMaxSheetBytes) sheet = LocalizationSheet::Parse(text);
  if (!sheet) {
    engine::log::Warning("Localization sheet refused ({} bytes): not a sheet of at least two rows", text.size());
    return false;
  }
  languages = std::move(sheet->languages);
  arabicStyleLanguages = std::move(sheet->arabicStyleLanguages);
  localizedTexts = std::move(sheet->localizedTexts);
  // The new sheet may have fewer languages: index 4 with three languages falls back to 0.
  if (curSelectedLanguage >= static_cast<int>(languages.size())) curSelectedLanguage = 0;
  // Set before uiUpdateAction, because GetLanguagesList returns nullopt in any other state.
  dataStatus = LocalizationDataStatus::fetched;
  engine::log::Info("Localization sheet loaded: {} languages, {} texts", languages.size(), localizedTexts.size());
  if (save) SerializationManager::SaveString(text, kSavedKey);
  if (applyLanguages && uiUpdateAction) uiUpdateAction();
  return true;
}

std::optional<std::vector<std::string>> LocalizationManager::GetLanguagesList() const {
  if (!IsLocalizationDataFethced()) return std::nullopt;
  return languages;
}

void LocalizationManager::OnUpdateLocalization(int languageIndex, bool sceneUpdated) {
  // A request made during a run is dropped, not queued.
  if (isUpdatingTexts) return;
  if (languageIndex == curSelectedLanguage && !sceneUpdated) return;
  if (languages.empty()) return;
  // An index out of range keeps the current language, but the refresh still runs.
  if (languageIndex >= 0 && languageIndex < static_cast<int>(languages.size())) curSelectedLanguage = languageIndex;
  selectedLanguage = languages[static_cast<size_t>(curSelectedLanguage)];
  StartRoutine(UpdateAllTexts());
}

std::string LocalizationManager::LocalizeText(const std::string& key) const {
  // The same folding as in Parse, so "Play" and "PLAY" find one entry.
  auto it = localizedTexts.find(LocalizationSheet::KeyOf(key));
  if (it == localizedTexts.end() || curSelectedLanguage < 0) return "";
  const auto& texts = it->second.texts;
  return static_cast<size_t>(curSelectedLanguage) < texts.size() ? texts[static_cast<size_t>(curSelectedLanguage)] : "";
}

bool LocalizationManager::IsArabicStyleLanguage() const {
  // Empty until the first OnUpdateLocalization that gets past its checks.
  if (!selectedLanguage) return false;
  for (const std::string& name : arabicStyleLanguages)
    if (name == *selectedLanguage) return true;
  return false;
}

int64_t LocalizationManager::RegisterCallback(std::function<void()> callback) {
  // Ids start at 1 and are not reused, so an id in a refresh's snapshot cannot come to mean a
  // different callback.
  textUpdateCallbacks[++updateCallbackCounter] = std::move(callback);
  return updateCallbackCounter;
}

void LocalizationManager::UnRegisterCallback(int64_t id) { textUpdateCallbacks.erase(id); }

// Runs on a snapshot of the ids, so a label made or destroyed by a refresh is safe: a removed one
// is skipped, a new one shows the language already when it starts.
engine::Routine LocalizationManager::UpdateAllTexts() {
  isUpdatingTexts = true;
  while (dataStatus == LocalizationDataStatus::fetching) co_await engine::NextFrame{};
  if (dataStatus == LocalizationDataStatus::failed) {
    // Without this reset, OnUpdateLocalization would turn away later requests.
    isUpdatingTexts = false;
    co_return;
  }
  // A loading screen already up (the menu's start-up) stays up, with its words, when the run ends.
  const bool screenWasUp = GameManager::instance && GameManager::instance->loadingPanelActive;
  // Saved before the next call replaces the words.
  const std::string wordsBefore = screenWasUp ? GameManager::instance->loadingText : "";
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Localizing Language");
  std::vector<int64_t> ids;
  ids.reserve(textUpdateCallbacks.size());
  for (const auto& [id, callback] : textUpdateCallbacks) ids.push_back(id);
  int run = 0;
  for (int64_t id : ids) {
    auto it = textUpdateCallbacks.find(id);
    if (it == textUpdateCallbacks.end()) continue;
    // Copied, so a callback that unregisters itself does not destroy the function while it runs.
    std::function<void()> callback = it->second;
    callback();
    // Spreads the work over frames: 45 callbacks pause after the 20th and the 40th.
    if (++run % kCallbacksPerStep == 0) co_await engine::NextFrame{};
  }
  if (GameManager::instance) GameManager::instance->EnableLoadingScreen(screenWasUp, wordsBefore);
  isUpdatingTexts = false;
}

}  // namespace game
