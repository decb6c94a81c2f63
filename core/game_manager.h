// GameManager: the manager kept for the whole run: the menu start-up, the item catalog, the loading
// panel, the analytics gateway, the graphics quality choice and a few game-wide settings.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/item_categories.h"
#include "core/item_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

// What the automatic quality choice reads of the device.
struct DeviceCapabilities {
  int systemMemorySize = 4096;  // MB
  int graphicsMemorySize = 1024;  // MB
  bool openGLES2 = false;

  // The device the game runs on, as the engine reports it.
  static DeviceCapabilities OfThisDevice();
};

class GameManager : public engine::Behaviour {
 public:
  static GameManager* instance;

  std::map<CategoryName, ItemCategories> itemCategories;
  std::vector<CategoryUIData> categoriesUIData;  // authored, one per category in enum order
  bool isDataLoaded = false;
  // The settings panel and its quality list (position = level − 1).
  bool SettingPanel = false;
  int avlQualityStngs = 0;
  std::vector<std::string> loadingImages;  // authored
  int selectedDeliveryMode = 0;
  float inGameAdsTimer = 105;
  bool welcomeBackRewardDisplayed = false;
  int minimumTheftAmount = 50;
  int theftPercent = 5;
  DeviceCapabilities device;

  // The full-screen loading panel: shown, its picture and its line of text.
  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Text> loadingIns;
  bool loadingPanelActive = false;
  std::string loadingImage;
  std::string loadingText;
  // The latest analytics events passed to the gateway, oldest first; kept short so a long run
  // does not grow it.
  static constexpr size_t kSentEventsKept = 256;
  std::vector<std::string> sentEvents;
  // Set once a finished tutorial has asked for a review, so later game starts in the run do not.
  bool finishedTutorialReviewAsked = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The menu scene's start-up; run by the menu each time it starts.
  engine::Routine InitializeGameData();
  void EnableLoadingScreen(bool _enable, const std::string& _msg);
  // The analytics gateway; the parameter name and value are not used.
  void CallFireBase(const std::string& eventName, const std::string& paramName = "", int val = 0);
  void callWaitForAppReviewCoroutine();
  void UpdateInGameAdsTimer(long seconds) { inGameAdsTimer = static_cast<float>(seconds); }
  void UpdateDeliveryModeVal(long) {}

  // The catalog: one category from its asset folder, three items a frame.
  engine::Routine LoadItems(CategoryName categoryName, std::string categoryPath);
  // nullptr when the category is not loaded or holds no such item.
  const ItemData* GetItem(CategoryName category, int subCatId, int itemId) const;

  // Graphics quality: 1 low, 2 medium, 3 high.
  int DecideQualitySettings();
  void SetGameQuality(int level);
  void UpdateQualitySettings(int position);
  void OnChangeQualityFromInitialPanel(int position);

  // Settings panel.
  void OnPressSettings();
  void OnCloseSetting();
  void OnDiscordLinkPressed();

 private:
  engine::Routine WaitForAppReview();
  engine::Routine LoadFilesOnce();
  void ApplyStoredQuality();
  void RequestInterstitial(bool onlyWhenAllowed);
};

}  // namespace game
