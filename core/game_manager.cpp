// The kept game manager: creation rule, menu start-up, loading panel, analytics gateway, catalog.
#include "core/game_manager.h"

#include "core/authored_asset.h"
#include "core/game_controller.h"
#include "core/language_panels.h"
#include "core/localization_manager.h"
#include "core/main_menu.h"
#include "core/welcomebackreward.h"
#include "core/player_data_manager.h"
#include "core/settings_panel.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/graphics/quality_settings.h"
#include "engine/graphics/system_info.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/image.h"
#include "services/ads_mediation_manager.h"
#include "services/firebase_manager.h"

namespace game {

// Keeps one manager alive across scenes and runs the menu's start-up routine in a fixed order:
// catalog and player record, stored quality, ads, analytics, localization, reward panel, then the
// menu itself. The files are read once per run, guarded by isDataLoaded, while the later steps
// check on each menu start whether their service still needs starting. Other code reaches the
// catalog, the loading panel and the event log through the static instance. The automatic and the
// player's own quality choice both end in SetGameQuality.
GameManager* GameManager::instance = nullptr;
REGISTER_COMPONENT(GameManager);

namespace {
constexpr int kItemsPerFrame = 3;
constexpr float kReviewDelay = 3;
constexpr float kCaptionDelayAfterOpening = 0.1f;
}  // namespace

void GameManager::ReadFields(engine::FieldReader& f) {
  f("categoriesUIData", categoriesUIData);
  f("loadingImages", loadingImages)("loadingPanel", loadingPanel)("loadingIns", loadingIns);
  f("selectedDeliveryMode", selectedDeliveryMode);
  f("inGameAdsTimer", inGameAdsTimer);
  f("minimumTheftAmount", minimumTheftAmount);
  f("theftPercent", theftPercent);
}

void GameManager::Awake() {
  if (instance && instance != this) {
    // Every return to the menu brings a copy: it asks for an interstitial, the facade's delay decides.
    if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
    engine::Destroy(gameObject());
    // Leaving here keeps the copy from replacing the instance or resetting the loading panel, so
    // the loaded catalog stays with the first manager.
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  EnableLoadingScreen(false, "");
}

void GameManager::Start() {
  if (instance != this) return;
  engine::log::Info("Persistent data folder: {}", engine::Paths::PersistentDataPath());
  SettingPanel = false;
}

void GameManager::OnDestroy() {
  // A copy that is destroyed must leave the pointer to the kept manager alone.
  if (instance == this) instance = nullptr;
}

engine::Routine GameManager::InitializeGameData() {
  EnableLoadingScreen(true, "");
  co_await engine::Wait{0.1f};
  // Later menu starts skip this and keep the player record already in memory instead of reading it
  // again.
  if (!isDataLoaded) co_await LoadFilesOnce();
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (ads && !ads->IsAdsInitialized()) {
    EnableLoadingScreen(true, "Loading Game Ads..");
    ads->InitializeMediationAds(0);
    // A fixed pause, not a wait for completion: the steps below must not assume that ads are
    // ready.
    co_await engine::Wait{0.5f};
  }
  FirebaseManager* analytics = FirebaseManager::instance;
  if (analytics && !analytics->isInitialized) {
    EnableLoadingScreen(true, "Connecting With Remote..");
    analytics->InitializeFirebase();
    co_await engine::Wait{0.1f};
  }
  if (LocalizationManager* localization = LocalizationManager::instance) {
    // On a first start the callbacks registered in ApplyStoredQuality fill the dropdown; once the
    // data is there, it is filled directly.
    if (!localization->IsLocalizationDataFethced()) {
      localization->InitializeLocalization();
    } else {
      co_await engine::NextFrame{};
      if (LanguagePanels::instance) LanguagePanels::instance->SetLocalizationDropdown();
    }
  }
  co_await engine::NextFrame{};
  if (Welcomebackreward::instance) Welcomebackreward::instance->CheckForRewardPanel();
  co_await engine::NextFrame{};
  if (MainMenu::instance) MainMenu::instance->InitializeMenu();
}

// The catalog and the player record, on the first menu start of the run.
engine::Routine GameManager::LoadFilesOnce() {
  EnableLoadingScreen(true, "Loading Files");
  for (CategoryName category : kCategoryNames)
    co_await LoadItems(category, std::string("DataLoad/") + CategoryFolderName(category));
  if (PlayerDataManager::instance) PlayerDataManager::instance->LoadPlayerData();
  // Set only after the whole catalog and the player record have been through loading, since it
  // makes later menu starts skip both.
  isDataLoaded = true;
  co_await engine::NextFrame{};
  ApplyStoredQuality();
}

void GameManager::ApplyStoredQuality() {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // Zero or less means no level has been chosen yet. The device is then measured and the result
  // put in the player record, so a level already there is never overruled.
  if (player->selectedQualitySettings <= 0) {
    device = DeviceCapabilities::OfThisDevice();
    engine::log::Info("Device: {} MB memory, {} MB graphics memory{}", device.systemMemorySize,
                      device.graphicsMemorySize, device.openGLES2 ? ", OpenGL ES 2" : "");
    player->selectedQualitySettings = DecideQualitySettings();
    CallFireBase("AutoQlty_" + std::to_string(player->selectedQualitySettings));
  }
  SetGameQuality(player->selectedQualitySettings);
  // Levels count from 1 and list positions from 0, so level 3 selects position 2.
  avlQualityStngs = player->selectedQualitySettings - 1;
  if (SettingsPanel::instance) SettingsPanel::instance->ShowQuality(player->selectedQualitySettings);
  // The sheet's two answers, before its download is started.
  if (LocalizationManager* localization = LocalizationManager::instance) {
    localization->RegisterUIUpdateCallback([] {
      if (LanguagePanels::instance) LanguagePanels::instance->SetLocalizationDropdown();
    });
    localization->RegisterFailedCallback([] {
      if (LanguagePanels::instance) LanguagePanels::instance->OnLanguageFetchingFailed();
    });
  }
}

void GameManager::EnableLoadingScreen(bool _enable, const std::string& _msg) {
  // A picture is picked on each call, also when hiding. The index must stay below the list's size,
  // so this relies on Range leaving out its upper bound; with an empty list the previous picture
  // name stays.
  if (!loadingImages.empty())
    loadingImage = loadingImages[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(loadingImages.size())))];
  loadingText = _msg;
  loadingPanelActive = _enable;
  if (loadingIns) loadingIns->text = _msg;
  // Without a panel the text and the shown flag above are still recorded.
  if (!loadingPanel) return;
  loadingPanel->SetActive(_enable);
  if (auto* picture = loadingPanel->GetComponent<engine::Image>(); picture && !loadingImage.empty())
    picture->sprite = loadingImage;
}

void GameManager::CallFireBase(const std::string& eventName, const std::string&, int) {
  engine::log::Info("Analytics event {}", eventName);
  // Dropping the oldest entry once 256 are held makes room for the new one, so the list never
  // exceeds that length. The event is recorded even when there is no Firebase manager to pass it
  // to.
  if (sentEvents.size() >= kSentEventsKept) sentEvents.erase(sentEvents.begin());
  sentEvents.push_back(eventName);
  if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent(eventName);
}

void GameManager::callWaitForAppReviewCoroutine() { StartRoutine(WaitForAppReview()); }

engine::Routine GameManager::WaitForAppReview() {
  co_await engine::Wait{kReviewDelay};
  engine::log::Info("In-app review requested");
}

// The category is built in a local object and moved into the catalog at the end, so a lookup made
// while this routine is suspended never meets a half-filled one. The path is taken by value so the
// routine owns its text across frames.
engine::Routine GameManager::LoadItems(CategoryName categoryName, std::string categoryPath) {
  ItemCategories loaded;
  const size_t category = static_cast<size_t>(categoryName);
  int placed = 0;
  for (const std::string& asset : ListAuthoredAssets(categoryPath)) {
    ItemData item;
    if (!ReadAuthoredAsset(asset, [&item](engine::FieldReader& f) { item.ReadFields(f); })) continue;
    // Both indexes are checked here because reqLevel is read below without further checks; a
    // negative sub-category would otherwise turn into a huge index.
    const bool hasDisplayData =
        category < categoriesUIData.size() && item.subCatID >= 0 &&
        static_cast<size_t>(item.subCatID) < categoriesUIData[category].subCategoriesUIData.size();
    if (!hasDisplayData) {
      engine::log::Warning("Catalog item {} has no display data for sub-category {}; skipped", asset, item.subCatID);
      continue;
    }
    // Only the first item of a sub-category creates its entry and sets its id and level; later
    // items join the same entry.
    auto [sub, added] = loaded.subCategories.try_emplace(item.subCatID);
    if (added) {
      sub->second.subCatId = item.subCatID;
      sub->second.reqLevel = categoriesUIData[category].subCategoriesUIData[static_cast<size_t>(item.subCatID)].reqLevel;
    }
    sub->second.items.push_back(std::move(item));
    // Only placed items count: the routine yields after the 3rd, 6th, 9th and so on, and skipped
    // assets do not bring a pause closer.
    if (++placed % kItemsPerFrame == 0) co_await engine::NextFrame{};
  }
  itemCategories[categoryName] = std::move(loaded);
}

const ItemData* GameManager::GetItem(CategoryName category, int subCatId, int itemId) const {
  // Uses find because indexing the map would insert an empty category for an unknown name.
  auto it = itemCategories.find(category);
  return it == itemCategories.end() ? nullptr : it->second.GetItem(subCatId, itemId);
}

// The lowest level is tested first, so one weak value decides: 8000 MB of memory with 512 MB of
// graphics memory gives 1. With 1024 MB of graphics memory and no OpenGL ES 2, 3000 MB gives 2 and
// exactly 4000 MB gives 3.
int GameManager::DecideQualitySettings() {
  if (device.systemMemorySize < 2000 || device.openGLES2 || device.graphicsMemorySize <= 512) return 1;
  if (device.systemMemorySize < 4000) return 2;
  return 3;
}

DeviceCapabilities DeviceCapabilities::OfThisDevice() {
  return {engine::SystemInfo::systemMemorySize(), engine::SystemInfo::graphicsMemorySize(),
          engine::SystemInfo::graphicsDeviceType() == engine::GraphicsDeviceType::OpenGLES2};
}

void GameManager::SetGameQuality(int level) {
  engine::QualitySettings::SetQualityLevel(level);
  engine::log::Info("Quality level {} applied.", level);
  // In the menu there may be no controller; the game scene's start-up later applies the level from
  // the player record itself.
  if (GameController::instance) GameController::instance->UpdateGameQualitySettings(level);
}

void GameManager::UpdateQualitySettings(int position) {
  PlayerData* player = CurrentPlayer();
  if (!player) return;
  // The list position becomes a level, so position 0 is stored as 1. Without a player record
  // nothing is stored or applied.
  player->selectedQualitySettings = position + 1;
  SetGameQuality(position + 1);
  CallFireBase("PlyrQlty_" + std::to_string(position + 1));
}

void GameManager::OnChangeQualityFromInitialPanel(int position) {
  UpdateQualitySettings(position);
  // UpdateQualitySettings leaves the list position and the settings panel as they were, so both
  // are brought into line here.
  avlQualityStngs = position;
  if (SettingsPanel::instance) SettingsPanel::instance->ShowQuality(position + 1);
}

void GameManager::OnPressSettings() {
  SettingPanel = true;
  if (SettingsPanel::instance) SettingsPanel::instance->Open();
  CallFireBase("OnSettingPrs");
  RequestInterstitial(true);
  // The instance is looked up when the delayed call runs, as the panels may have gone in the
  // meantime.
  Invoke([] {
    if (LanguagePanels::instance) LanguagePanels::instance->OnChangeLocalizationLanguage();
  }, kCaptionDelayAfterOpening);
}

void GameManager::OnCloseSetting() {
  SettingPanel = false;
  if (SettingsPanel::instance) SettingsPanel::instance->Close();
  RequestInterstitial(false);
}

// In the game scene the game's own countdown restarts first, when one may show now.
void GameManager::RequestInterstitial(bool onlyWhenAllowed) {
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads) return;
  // Read once, before anything is shown, so the countdown reset and the request below act on the
  // same answer.
  const bool allowed = ads->CanShowInterstitial();
  if (allowed && GameController::instance) GameController::instance->ResetAdsTimer();
  // Opening the settings asks only when an interstitial is allowed; closing them asks regardless
  // and leaves the decision to the ads manager.
  if (allowed || !onlyWhenAllowed) ads->ShowInterstitial();
}

void GameManager::OnDiscordLinkPressed() { engine::PlatformServices::Get().OpenURL(SettingsPanel::kCommunityPage); }

}  // namespace game
