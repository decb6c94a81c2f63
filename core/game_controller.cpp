// GameController's scene start, per-frame timers, shared operations and saving.
#include "core/game_controller.h"

#include <cmath>

#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/core/background_writer.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/singleton.h"
#include "premises/controlsmanager.h"
#include "premises/env_interact.h"
#include "services/ads_mediation_manager.h"
#include "ui/hud_counters.h"

namespace game {

// Claimed in Awake and given up in OnDestroy. Other code reads it directly and must test it for
// null when no controller may exist.
GameController* GameController::instance = nullptr;
REGISTER_COMPONENT(GameController);

namespace {
constexpr float kHeartbeatSeconds = 240;
constexpr int kCountdownShownSeconds = 5;
constexpr const char* kNotSavedText = "Progress Not Saved!";

struct CameraQuality {
  int level;
  float fieldOfView;
  float farClip;
};
// Higher levels see wider and farther. A level missing from this table leaves the camera as it
// was.
constexpr CameraQuality kCameraQualities[] = {{1, 45, 60}, {2, 55, 75}, {3, 60, 300}};

// Read afresh on each call, so a change to inGameAdsTimer moves a countdown already running.
float InterstitialInterval() { return GameManager::instance ? GameManager::instance->inGameAdsTimer : 105.0f; }
}  // namespace

void GameController::ReadFields(engine::FieldReader& f) {
  f("dayCycleMinutes", dayCycleMinutes);
  f("autoSaveTimeInterval", autoSaveTimeInterval);
  f("gameMainCamera", gameMainCamera);
  f("parentOFPickedObj", parentOFPickedObj);
  f("FurnitureParent", FurnitureParent);
  f("toolParent", toolParent);
  f("moneyBoxPrefab", moneyBoxPrefab);
  f("briefCasePrefab", briefCasePrefab);
  f("invalidPlacerMaterial", invalidPlacerMaterial);
}

void GameController::Awake() { engine::KeepFirstInstance(instance, this); }

void GameController::OnDestroy() { engine::ReleaseInstance(instance, this); }

void GameController::Start() {
  // A second controller stops here, so it can't start the game routine again or reset the time
  // scale.
  if (instance != this) return;
  if (parentOFPickedObj) parentOFPickedObj->SetActive(true);
  engine::GameTime().SetTimeScale(1);
  StartRoutine(InitilizeGame());
  canPickItem = true;
  if (AdsMediationManager::instance) AdsMediationManager::instance->HideBannerAdd();
}

void GameController::Update() {
  // Holds all four timers until play begins. The day clock uses gameData without a null test, so
  // the record must exist before gameStarted becomes true.
  if (!gameStarted) return;
  const float dt = engine::GameTime().deltaTime();
  AdvanceDayClock(dt);
  AdvanceAdsCountdown(dt);
  AdvanceHeartbeat(dt);
  AdvanceAutoSave(dt);
}

void GameController::AdvanceDayClock(float dt) {
  gameData->currentTime += dt;
  // With dayCycleMinutes at 10 the limit is 600 seconds: exactly 600 is still the same day, and
  // the first frame beyond it starts the next day at 0, dropping the overshoot.
  if (gameData->currentTime > static_cast<float>(dayCycleMinutes * 60)) {
    ++gameData->currentDay;
    gameData->currentTime = 0;
  }
  if (HudCounters::instance) HudCounters::instance->UpdateGameTime(gameData->currentTime, gameData->currentDay);
}

// Runs in two stages. With an interval of 105 seconds, a timer at 99.5 leaves 6 after rounding up,
// so time passes with the countdown hidden (-1). From 100 on, 5 or less is left, and time passes
// only while an interstitial can be shown.
void GameController::AdvanceAdsCountdown(float dt) {
  HudCounters* ui = HudCounters::instance;
  const int remaining = static_cast<int>(std::ceil(InterstitialInterval() - adsTimer));
  if (remaining > kCountdownShownSeconds) {
    adsTimer += dt;
    if (ui) ui->UpdateAdsTimer(-1);
    return;
  }
  AdsMediationManager* ads = AdsMediationManager::instance;
  if (!ads || !ads->CanShowInterstitial()) {
    // Holds until interstitials are allowed again; it never restarts by itself.
    if (ui) ui->UpdateAdsTimer(-1);
    return;
  }
  adsTimer += dt;
  if (ui) ui->UpdateAdsTimer(remaining);
  // Rounding up means this is first reached when the timer has covered the whole interval, not a
  // second early.
  if (remaining <= 0) {
    ads->ShowInterstitial();
    if (EnvInteract::instance) EnvInteract::instance->OnInGameAd();
    adsTimer = 0;
  }
}

void GameController::AdvanceHeartbeat(float dt) {
  // Counts only played time, as Update returns early before the game starts. Each full period
  // raises the number in the event name by one, such as Q_1 to Q_2.
  firebaseTimer += dt;
  if (firebaseTimer < kHeartbeatSeconds) return;
  firebaseTimer = 0;
  ++firebaseQuarter;
  LogEvent("Q_" + std::to_string(firebaseQuarter));
}

void GameController::AdvanceAutoSave(float dt) {
  // The timer stands still during a timed save, and TimedSave zeroes it at its end, so the
  // interval runs from the end of one save to the start of the next.
  if (isSavingData) return;
  autoSaveTimer += dt;
  if (autoSaveTimer < autoSaveTimeInterval) return;
  autoSaveTimer = 0;
  SaveData(false);
}

void GameController::OnOpenBank(bool open) {
  if (gameData) gameData->bankOpenStatus = open;
  if (BankManager::instance) BankManager::instance->OpenBank(open);
}

void GameController::UpdateBankName(const std::string& name) {
  if (gameData) gameData->bankName = name;
  if (BankManager::instance) BankManager::instance->SetBankName(name);
}

void GameController::UpdatePlayerSensitivity(float sensitivity) {
  if (Controlsmanager::instance) Controlsmanager::instance->UpdateSensitivity(sensitivity);
}

void GameController::UpdateGameQualitySettings(int level) {
  if (!gameMainCamera) return;
  for (const CameraQuality& q : kCameraQualities) {
    if (q.level != level) continue;
    gameMainCamera->fieldOfView = q.fieldOfView;
    gameMainCamera->farClipPlane = q.farClip;
  }
}

// Puts the countdown back to a full interval and hides it at once, without waiting for the next
// frame.
void GameController::ResetAdsTimer() {
  adsTimer = 0;
  if (HudCounters::instance) HudCounters::instance->UpdateAdsTimer(-1);
}

engine::Routine GameController::OnTutorialComplete() {
  if (initializationComplete) co_return;
  initializationComplete = true;
  co_await engine::NextFrame{};
  co_await engine::Wait{1};
  co_await engine::Wait{3};
  co_await engine::Wait{0.5f};
}

void GameController::OnApplicationPause(bool paused) {
  if (paused) SaveData(true);
}

// Leaving can't rely on later frames, so that path runs every action before returning, even while
// a timed save is under way. The other path only starts the routine, and a call during a running
// save is dropped.
void GameController::SaveData(bool _SavingOnLeaving) {
  if (_SavingOnLeaving) {
    savingActions.RunAll();
    autoSaveTimer = 0;
    return;
  }
  if (isSavingData) return;
  isSavingData = true;
  StartRoutine(TimedSave());
}

engine::Routine GameController::TimedSave() {
  // Clears the flag however the routine ends, so Home can never wait forever.
  struct ClearSavingFlag {
    // Held as a Ref and tested in the destructor because the routine may be torn down together
    // with its controller.
    engine::Ref<GameController> controller;
    ~ClearSavingFlag() {
      if (controller) controller->isSavingData = false;
    }
  } clearOnExit{this};

  HudCounters* ui = HudCounters::instance;
  if (ui) {
    ui->EnableSavingProgressNotification(true);
    ui->UpdateSavingProgressText("Saving Progress!", static_cast<int>(SavingMsgType::InProgress));
  }
  // Every record at one moment, so the save never holds the play of several frames.
  const SaveActionList::Outcome saved = savingActions.RunAll();
  co_await engine::WaitRealtime{0.5f};
  // Saved means on disk, so Home leaves the scene only once these writes have landed. The writer
  // needs milliseconds, so after half a second it is almost always done; in play no frame waits
  // for it (the bound is zero) and later frames only look whether it has caught up.
  if (saved.ticket) engine::BackgroundWriter::Wait(saved.ticket, engine::Engine::frameWriteWaitBound);
  while (saved.ticket && !engine::BackgroundWriter::Done(saved.ticket)) co_await engine::NextFrame{};
  // A save fails if an action reported failure or if a queued write did. The second is known only
  // after the loop above has seen the writes finish, so this test must stay below it.
  const bool failed = !saved.allSaved || engine::BackgroundWriter::SetFailed(saved.ticket);
  // The HUD is looked up again after each wait, since it may have been replaced or destroyed while
  // the routine was suspended.
  ui = HudCounters::instance;
  if (ui && failed) ui->UpdateSavingProgressText(kNotSavedText, static_cast<int>(SavingMsgType::NotSaved));
  if (ui && !failed) ui->UpdateSavingProgressText("Progress Saved!", static_cast<int>(SavingMsgType::Completed));
  // Leaves the result on screen for two seconds. isSavingData is still set, so with the earlier
  // half second a timed save blocks another for at least 2.5 seconds.
  co_await engine::WaitRealtime{2};
  ui = HudCounters::instance;
  if (ui) ui->EnableSavingProgressNotification(false);
  autoSaveTimer = 0;
  isSavingData = false;
}

// Passes isDataInitialized along with the record so the helper can tell whether gameData has been
// loaded, and returns the helper's result unchanged.
bool GameController::SaveGameData() { return SaveRecordOnceLoaded(isDataInitialized, gameData, GameData::kKey); }

}  // namespace game
