// GameController: the game scene's controller: its start-up, the per-frame game clock, interstitial
// countdown, analytics heartbeat and automatic save, the game record and the list of save actions.
#pragma once
#include <optional>
#include <string>

#include "core/game_data.h"
#include "core/save_action_list.h"
#include "engine/core/behaviour.h"
#include "engine/core/camera.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/graphics/material.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace game {

// The game status event: true once play has started.
using ChangeGameStatus = engine::Event<bool>;

class GameController : public engine::Behaviour {
 public:
  enum class SavingMsgType { InProgress = 0, NotSaved = 1, Completed = 2 };

  static GameController* instance;
  static engine::Material InvalidPlacerDefault() {
    engine::Material m;
    m.color = {1, 0.2f, 0.2f, 0.6f};
    return m;
  }

  int dayCycleMinutes = 4;
  float autoSaveTimeInterval = 180;
  engine::Ref<engine::Camera> gameMainCamera;
  engine::Ref<engine::GameObject> parentOFPickedObj;
  engine::Ref<engine::GameObject> FurnitureParent;
  engine::Ref<engine::GameObject> toolParent;
  engine::TemplateRef moneyBoxPrefab;
  engine::TemplateRef briefCasePrefab;
  engine::Ref<engine::GameObject> currentPicketItem;
  engine::Ref<engine::GameObject> currentPickedTool;
  // What a placement ghost looks like where it may not stand.
  engine::Material invalidPlacerMaterial = InvalidPlacerDefault();
  bool canPickItem = true;
  bool isMountedOnTrolley = false;
  std::optional<GameData> gameData;
  bool gameStarted = false;
  ChangeGameStatus changeGameStatus;
  SaveActionList savingActions;
  float adsTimer = 0;
  bool isDataInitialized = false;
  float firebaseTimer = 0;
  float autoSaveTimer = 0;
  int firebaseQuarter = 0;
  bool isSavingData = false;
  bool initializationComplete = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void OnOpenBank(bool open);
  void UpdateBankName(const std::string& name);
  bool IsMountedOnTrolley() const { return isMountedOnTrolley; }
  void SetTrolleyMounting(bool mounted) { isMountedOnTrolley = mounted; }
  void CanPickItem(bool canPick) { canPickItem = canPick; }
  bool IsAlreadyPickedItem() const { return currentPicketItem || !canPickItem; }
  void UpdateCurrentPickedItem(engine::GameObject* item) { currentPicketItem = item; }
  void UpdateCurrentPickedTool(engine::GameObject* tool) { currentPickedTool = tool; }
  void UpdatePlayerSensitivity(float sensitivity);
  void UpdateGameQualitySettings(int level);
  void UpdateGameStatus(bool started) { gameStarted = started; }
  void ResetAdsTimer();
  engine::Routine OnTutorialComplete();

  // Saving.
  void AddSavingAction(SaveAction _action) { savingActions.Add(std::move(_action)); }
  // false: a timed save over a few frames with the badge, unless one runs; true: every action now.
  void SaveData(bool _SavingOnLeaving);
  bool IsSavingInProgress() const { return isSavingData; }
  // Save action of the game record, written once start-up has restored everything.
  bool SaveGameData();

 private:
  engine::Routine InitilizeGame();
  engine::Routine ConvertOldVersionSave();
  engine::Routine TimedSave();
  void FinishStartUp();
  void AdvanceDayClock(float dt);
  void AdvanceAdsCountdown(float dt);
  void AdvanceHeartbeat(float dt);
  void AdvanceAutoSave(float dt);

  bool refundGiven_ = false;
};

}  // namespace game
