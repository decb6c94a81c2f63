// GameTutorialManager: the guided tutorial: its authored areas, the progress every subsystem reports
// and tests, restoring and saving it under "TutorialData", and showing the current step.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "bank/bank_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/area_tutorials.h"
#include "ui/tutorial_savable.h"

namespace game {

class GameTutorialManager : public engine::Behaviour {
 public:
  static GameTutorialManager* instance;

  // The authored content file, under the installed assets.
  std::string tutorialAreasFile = "tutorial/tutorial_areas.json";
  std::vector<AreaTutorials> tutorialAreas;
  // Index into tutorialAreas of the area on display; -1: none. The list never changes size after
  // loading, so an index is stable where a pointer would not be.
  int currentArea = -1;
  bool isDataInitialized = false;
  bool isTutorialComplete = false;

  // Presentation objects of the HUD.
  engine::Ref<engine::GameObject> handAnimDefaultParent;
  engine::Ref<engine::Image> tutorialOverlayPanel;
  engine::Ref<engine::GameObject> overlayTapPanel;
  engine::Ref<engine::Image> cutOutObject;
  engine::Ref<engine::Animator> animHandObj;
  engine::Ref<engine::GameObject> overlayInstructionCntnr;
  engine::Ref<engine::Text> overlayInstructionTxt;
  engine::Ref<engine::Text> overlayInstructionTapPress;
  engine::Ref<engine::GameObject> cutOutObjectParent;
  engine::Ref<engine::GameObject> targetPointer;
  engine::Ref<engine::GameObject> targetArrow;

  // The two delay routines (empty when none runs) and the cut-out's pending return home.
  engine::RoutineHandle navgationDelay;
  engine::RoutineHandle delayedCutout;
  bool cutoutResetRoutineActive = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Start-up routine: registers the save action, restores progress, stamps the tutorial version.
  engine::Routine InitializeTutorial();
  // Chooses and shows the next area's step, or finds the tutorial complete.
  void CheckToDisplayTutorial();
  bool SaveTutorialData();

  // The protocol every subsystem reports and tests progress through. A null area id means the
  // area on display.
  void OnSubTaskComplete(const std::string& _taskId, const std::string& _subTaskId,
                         const std::string* _areaId = nullptr, std::function<void()> _action = {});
  bool IsAreaTutorialComplete(const std::string& _areaId) const;
  bool IsAreaTutorialComplete(const std::string& _areaId, const std::string& _taskId,
                              const std::string* _subTaskId) const;
  void OnActionBtnPressed(const std::string& _actionId, std::function<void()> _action = {});

  // Whole-task and single-step completion, and the operations scene elements are bound to.
  void SetSubTaskToComplete(const std::string& _areaId, const std::string* _taskId, bool _checkForNextTask);
  void SetTaskToComplete(const std::string& _areaId, const std::string& _taskId, const std::string& _subTaskId);
  void OnTutorialInstructionRead(const std::string& _subTaskId);
  void OnTutorialInstructionTapped();
  void SetAreaTutorialToShow(const std::string& _areaId);
  void CheckDependentTutorialsToShow();
  void MarkPreviousTasksComplete(const std::string& _areaId, const std::string& _taskId);
  void SetAreaTaskToIncomplete(const std::string& _areaId, const std::string& _taskId);
  void OnCompleteSpecifiTask(const std::string& _taskID);
  void OnCompleteAreaTask();
  void SetTutorialAreasToComplete(int count);
  void MarkTrueEveryMethod();
  // Brings the area flags in line with the bank's saved state, from position `startIndex` on.
  void CheckPreviousProgress(int startIndex);

  // The area on display and its current step (first open step of its first open task), or null.
  AreaTutorials* CurrentArea();
  TutorialTask* CurrentTask();
  TutorialSubTask* CurrentSubTask();
  AreaTutorials* FindArea(const std::string& areaId);
  const AreaTutorials* FindArea(const std::string& areaId) const;

  // Presentation.
  void DisplaySubTask(TutorialSubTask& _subTask);
  void UpdateTargetPointer(engine::Transform* target, bool _forceEnable);
  void UpdateHandPointTarget(engine::RectTransform* target, const std::string& _animToPlay, bool _enableCutOut,
                             bool _forceEnable);
  void ArrowMesh(bool status);
  // The hand's angle about the screen axis for a target with this pivot, so it points from inside
  // the screen; `tap` picks the "Tap" column, else "Point".
  static float HandAngleForPivot(engine::Vec2 pivot, bool tap);
  // Where on a target of `size` the hand pointing at `angle` degrees rests its fingertip
  // (fractions of the target, like an anchor).
  static engine::Vec2 HandAnchorOnTarget(float angle, engine::Vec2 size);

 private:
  void DisplayCurrentAreaTutorialTask();
  // Shows the first open step of the current area; with `closeFinishedTasks` a task whose steps
  // are all done is marked complete on the way. False when every task is done.
  bool ShowFirstOpenStep(bool closeFinishedTasks);
  void CompleteCurrentArea();
  void SendTaskCompleteEvent(const AreaTutorials& area, const TutorialTask& task);
  void ApplyFinishedTutorialToBank();
  // The bank's saved record, or null before the bank has loaded it.
  static BankManager::BankSavableData* BankRecord();
  static bool CounterIsActive(int counterIndex);
  static void UnlockCounterForEmployee(int counterIndex);
  static void ApplyAtmTopUp();
  void RestoreFrom(const TutorialSavable& saved);
  void HideAllGuidance();
  void HideGuidance(TutorialSubTask& step, bool stopDelayedCutOut);
  void PlaceCutOut(engine::RectTransform* target);
  void PlaceHand(engine::RectTransform* target, const std::string& anim, bool handBack);
  // Finds the step's dynamic targets; false when an id is malformed and the step is to be skipped.
  bool ResolveDynamicTargets(TutorialSubTask& step);
  engine::Routine DelayedNavigation(engine::Ref<engine::GameObject> target);
  engine::Routine DelayedCutOut(engine::Ref<engine::RectTransform> target);
  engine::Routine ResetCutOutParent();
  // While the shown step points at a box still on its way: the quest card counts down to its
  // landing, and the step is shown again with its pointer once it has landed.
  void FollowPendingBox();

  int boxCountdownShown_ = -1;  // whole seconds last written on the quest card
};

}  // namespace game
