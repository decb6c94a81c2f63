// The tutorial's progress: choosing the area to show, the reporting and testing protocol, and the
// operations that complete or reopen tasks and areas.
#include "ui/game_tutorial_manager.h"

#include "core/game_controller.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/record_saving.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"

namespace game {

// Leads the player through tutorial areas, each a list of tasks made of steps, by keeping
// completion flags on all three levels. CheckToDisplayTutorial picks the first open, released area
// and ShowFirstOpenStep shows its next step; OnSubTaskComplete marks a reported step and moves on.
// An area with nothing left goes through CompleteCurrentArea back to CheckToDisplayTutorial. Only
// the area is remembered, as currentArea with -1 for none; the current task and step are looked up
// from the flags each time, so changing a flag moves the tutorial's position.
GameTutorialManager* GameTutorialManager::instance = nullptr;
REGISTER_COMPONENT(GameTutorialManager);

namespace {
// Steps that mark themselves done when the walk passes them; they are never shown.
bool IsSilentStep(const TutorialSubTask& step) {
  return step.subTaskId == "R1_TaskBar_S0" || step.subTaskId == "R1_TaskBar_S1";
}

TutorialSubTask* FirstOpenStep(TutorialTask& task) {
  for (TutorialSubTask& step : task.subTasks)
    if (!step.subTaskComplete) return &step;
  return nullptr;
}

// Goes by the task's own flag, not its steps: a task whose steps are all done but whose flag is
// unset is still returned, and CurrentSubTask then gives nullptr.
TutorialTask* FirstOpenTask(AreaTutorials& area) {
  for (TutorialTask& task : area.tutorialTasks)
    if (!task.taskComplete) return &task;
  return nullptr;
}
}  // namespace

void GameTutorialManager::ReadFields(engine::FieldReader& f) {
  f("tutorialAreasFile", tutorialAreasFile);
  f("handAnimDefaultParent", handAnimDefaultParent)("tutorialOverlayPanel", tutorialOverlayPanel);
  f("overlayTapPanel", overlayTapPanel)("cutOutObject", cutOutObject)("animHandObj", animHandObj);
  f("overlayInstructionCntnr", overlayInstructionCntnr)("overlayInstructionTxt", overlayInstructionTxt);
  f("overlayInstructionTapPress", overlayInstructionTapPress)("cutOutObjectParent", cutOutObjectParent);
  f("targetPointer", targetPointer)("targetArrow", targetArrow);
}

void GameTutorialManager::Awake() {
  engine::TakeNewestInstance(instance, this);
  tutorialAreas = LoadTutorialAreas(tutorialAreasFile);
  if (overlayTapPanel)
    if (auto* tap = overlayTapPanel->GetComponent<engine::Button>())
      tap->onClick.Subscribe(this, [this] { OnTutorialInstructionTapped(); });
}

void GameTutorialManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// ---- Looking things up ----

AreaTutorials* GameTutorialManager::CurrentArea() {
  if (currentArea < 0 || currentArea >= static_cast<int>(tutorialAreas.size())) return nullptr;
  return &tutorialAreas[static_cast<size_t>(currentArea)];
}

TutorialTask* GameTutorialManager::CurrentTask() {
  AreaTutorials* area = CurrentArea();
  return area ? FirstOpenTask(*area) : nullptr;
}

TutorialSubTask* GameTutorialManager::CurrentSubTask() {
  TutorialTask* task = CurrentTask();
  return task ? FirstOpenStep(*task) : nullptr;
}

AreaTutorials* GameTutorialManager::FindArea(const std::string& areaId) {
  for (AreaTutorials& area : tutorialAreas)
    if (area.areadId == areaId) return &area;
  return nullptr;
}

const AreaTutorials* GameTutorialManager::FindArea(const std::string& areaId) const {
  // The shared search changes nothing, so casting const away here only saves a second copy of the
  // loop.
  return const_cast<GameTutorialManager*>(this)->FindArea(areaId);
}

// ---- Choosing and showing ----

void GameTutorialManager::CheckToDisplayTutorial() {
  if (isTutorialComplete) return;
  // Reset first, so that finding no area leaves CurrentArea null; SetAreaTutorialToShow takes that
  // as leave to start a newly released one.
  currentArea = -1;
  bool pending = false;
  for (size_t i = 0; i < tutorialAreas.size(); ++i) {
    const AreaTutorials& area = tutorialAreas[i];
    if (area.areaTutorialComplete) continue;
    if (area.canShowAreaTutorial) {
      currentArea = static_cast<int>(i);
      break;
    }
    // Open but not released yet. With two areas complete and a third waiting, the loop ends with
    // pending true and the tutorial does not count as complete.
    pending = true;
  }
  if (AreaTutorials* area = CurrentArea()) {
    // Taken before showing, which may finish this area and move currentArea on; the check below
    // concerns the area chosen here.
    const std::string shownId = area->areadId;
    DisplayCurrentAreaTutorialTask();
    if (shownId == "Serve_AtmCustomer") ApplyAtmTopUp();
    return;
  }
  // Reached when nothing can be shown: the areas are all complete, or the open ones wait for
  // release. Only the first case ends the tutorial.
  isTutorialComplete = !pending;
  if (GameController::instance) GameController::instance->StartRoutine(GameController::instance->OnTutorialComplete());
  // A finished game asks for a review once per run, however often the game scene starts.
  GameManager* manager = GameManager::instance;
  if (isTutorialComplete && manager && !manager->finishedTutorialReviewAsked) {
    manager->finishedTutorialReviewAsked = true;
    manager->callWaitForAppReviewCoroutine();
  }
}

void GameTutorialManager::DisplayCurrentAreaTutorialTask() {
  if (!ShowFirstOpenStep(false)) CompleteCurrentArea();
}

void GameTutorialManager::OnCompleteAreaTask() {
  if (!ShowFirstOpenStep(true)) CompleteCurrentArea();
}

// Walks the area in order and shows the first open step whose targets resolve, marking silent and
// unresolvable ones as done on the way. With closeFinishedTasks, a task left without open steps is
// marked complete too; without it, the walk passes on and leaves that flag alone. False means
// there is no area or nothing left in it to show, and both callers then complete the area.
bool GameTutorialManager::ShowFirstOpenStep(bool closeFinishedTasks) {
  AreaTutorials* area = CurrentArea();
  if (!area) return false;
  for (TutorialTask& task : area->tutorialTasks) {
    if (task.taskComplete) continue;
    for (TutorialSubTask& step : task.subTasks) {
      if (step.subTaskComplete) continue;
      if (IsSilentStep(step)) {
        step.subTaskComplete = true;
        continue;
      }
      if (ResolveDynamicTargets(step)) {
        DisplaySubTask(step);
        return true;
      }
      step.subTaskComplete = true;  // malformed ids: logged, and the step is passed over
    }
    if (closeFinishedTasks) task.taskComplete = true;
  }
  return false;
}

void GameTutorialManager::CompleteCurrentArea() {
  // The flag must be set before choosing again, or the same area would be picked once more. As
  // each round closes one area, the calls back and forth between these methods come to an end.
  if (AreaTutorials* area = CurrentArea()) area->areaTutorialComplete = true;
  CheckToDisplayTutorial();
}

void GameTutorialManager::SendTaskCompleteEvent(const AreaTutorials& area, const TutorialTask& task) {
  LogEvent(area.areadId + "_" + task.taskId + "_Cmplt");
}

// ---- The protocol ----

void GameTutorialManager::OnSubTaskComplete(const std::string& _taskId, const std::string& _subTaskId,
                                            const std::string* _areaId, std::function<void()> _action) {
  AreaTutorials* area = _areaId ? FindArea(*_areaId) : CurrentArea();
  if (!area || area->areaTutorialComplete) return;

  // Worked out before any flag changes, since FirstOpenStep would name the following step once
  // this one is marked. A step reported ahead of its turn is marked, but neither hides guidance
  // nor moves the display.
  bool isCurrentStep = false;
  if (AreaTutorials* current = CurrentArea(); current && !current->areadId.empty() && current->areadId == area->areadId) {
    TutorialTask* task = FirstOpenTask(*current);
    TutorialSubTask* step = task && task->taskId == _taskId ? FirstOpenStep(*task) : nullptr;
    isCurrentStep = step && step->subTaskId == _subTaskId;
  }

  for (TutorialTask& task : area->tutorialTasks) {
    if (task.taskId != _taskId) continue;
    if (task.taskComplete) return;
    bool marked = false;
    TutorialSubTask* open = nullptr;
    // One pass marks the named step and looks for another open one. Take steps A, B, C with A
    // done: reporting B marks it, then meets C and shows it. Reporting C first has already noted B
    // as open, so C is marked and the task stays open.
    for (TutorialSubTask& step : task.subTasks) {
      if (!marked && step.subTaskId == _subTaskId) {
        // A repeated report ends here, without running the action again.
        if (step.subTaskComplete) return;
        step.subTaskComplete = true;
        marked = true;
        if (isCurrentStep) HideGuidance(step, true);
      } else if (!step.subTaskComplete && !open) {
        open = &step;
      }
      if (marked && open) {
        if (isCurrentStep) OnCompleteAreaTask();
        // Runs after the display has moved on, so the action already meets the new current step.
        if (_action) _action();
        return;
      }
    }
    if (!marked) continue;  // no such step here: a later task of the same id may hold it
    // The named step was the last open one, so the task closes with it.
    task.taskComplete = true;
    if (isCurrentStep) {
      SendTaskCompleteEvent(*area, task);
      OnCompleteAreaTask();
    }
    if (_action) _action();
    return;
  }
}

bool GameTutorialManager::IsAreaTutorialComplete(const std::string& _areaId) const {
  // Once the whole tutorial is complete even an unknown id answers true; before that it answers
  // false.
  if (isTutorialComplete) return true;
  const AreaTutorials* area = FindArea(_areaId);
  return area && area->areaTutorialComplete;
}

bool GameTutorialManager::IsAreaTutorialComplete(const std::string& _areaId, const std::string& _taskId,
                                                 const std::string* _subTaskId) const {
  if (isTutorialComplete) return true;
  const AreaTutorials* area = FindArea(_areaId);
  if (!area) return false;
  if (area->areaTutorialComplete) return true;
  for (const TutorialTask& task : area->tutorialTasks) {
    if (task.taskId != _taskId) continue;
    // A complete task answers for its steps, whatever their own flags say. A null step id asks
    // about the task alone.
    if (task.taskComplete || !_subTaskId) return task.taskComplete;
    for (const TutorialSubTask& step : task.subTasks)
      if (step.subTaskId == *_subTaskId) return step.subTaskComplete;
    // The task has no such step, so its own flag answers, which is false at this point.
    return task.taskComplete;
  }
  return false;
}

void GameTutorialManager::OnActionBtnPressed(const std::string& _actionId, std::function<void()> _action) {
  AreaTutorials* area = CurrentArea();
  if (_actionId.empty() || !area || isTutorialComplete || area->tutorialTasks.empty()) return;
  TutorialTask* task = CurrentTask();
  TutorialSubTask* step = CurrentSubTask();
  // A press counts only for the button the current step waits for; otherwise it is ignored and its
  // action is not run.
  if (!step || step->actionBtnId != _actionId) return;
  const std::string areaId = area->areadId;
  OnSubTaskComplete(task->taskId, step->subTaskId, &areaId, std::move(_action));
}

void GameTutorialManager::OnTutorialInstructionTapped() {
  TutorialTask* task = CurrentTask();
  TutorialSubTask* step = CurrentSubTask();
  if (!step || !step->enableScreenTap) return;
  // Copies: completing the step may show the next one, which rewrites nothing here but reads on.
  const std::string taskId = task->taskId, stepId = step->subTaskId;
  // No area id is given, so the report goes to the current area.
  OnSubTaskComplete(taskId, stepId);
}

void GameTutorialManager::OnTutorialInstructionRead(const std::string& _subTaskId) {
  OnSubTaskComplete("Info_Task", _subTaskId);
}

// ---- Whole tasks, areas and releases ----

void GameTutorialManager::SetSubTaskToComplete(const std::string& _areaId, const std::string* _taskId,
                                               bool _checkForNextTask) {
  AreaTutorials* area = FindArea(_areaId);
  if (!area || area->areaTutorialComplete) return;
  // A null task id closes the whole area; the step flags stay as they are and the display is not
  // moved on.
  if (!_taskId) {
    area->areaTutorialComplete = true;
    for (TutorialTask& task : area->tutorialTasks) task.taskComplete = true;
    return;
  }
  // Compared by address, which works because both lookups point into tutorialAreas.
  const bool isCurrentArea = area == CurrentArea();
  bool earlierTasksComplete = true;
  for (TutorialTask& task : area->tutorialTasks) {
    if (task.taskId != *_taskId) {
      earlierTasksComplete = earlierTasksComplete && task.taskComplete;
      continue;
    }
    if (task.taskComplete) return;
    for (TutorialSubTask& step : task.subTasks) {
      // Guidance is hidden only if this task is the one on show: its area is current and released,
      // and the tasks before it are complete.
      if (isCurrentArea && earlierTasksComplete && area->canShowAreaTutorial && !step.subTaskComplete)
        HideGuidance(step, false);
      step.subTaskComplete = true;
      if (engine::GameObject* ui = step.subTaskUIObject.get()) ui->SetActive(false);
      if (engine::GameObject* object = step.subTaskObject.get()) object->SetActive(false);
    }
    task.taskComplete = true;
    SendTaskCompleteEvent(*area, task);
    // Without _checkForNextTask the task closes quietly, and a later walk finds what comes next.
    if (_checkForNextTask && isCurrentArea) OnCompleteAreaTask();
    return;
  }
}

void GameTutorialManager::SetTaskToComplete(const std::string& _areaId, const std::string& _taskId,
                                            const std::string& _subTaskId) {
  AreaTutorials* area = FindArea(_areaId);
  if (!area || area->areaTutorialComplete) return;
  for (TutorialTask& task : area->tutorialTasks) {
    // Marks just the step: the task's flag and the display stay as they are, and the next walk
    // passes over the step.
    if (task.taskId != _taskId) continue;
    for (TutorialSubTask& step : task.subTasks)
      if (step.subTaskId == _subTaskId && !step.subTaskComplete) {
        step.subTaskComplete = true;
        break;
      }
    return;
  }
}

void GameTutorialManager::SetAreaTutorialToShow(const std::string& _areaId) {
  if (isTutorialComplete) return;
  // The order of release: Room_Cleaning at any time, SuperStore once Room_Cleaning is complete,
  // and other areas once both are. A request that comes too early is dropped, not remembered, so
  // it has to be made again.
  const bool released = _areaId == "Room_Cleaning" ||
                        (_areaId == "SuperStore" && IsAreaTutorialComplete("Room_Cleaning")) ||
                        (IsAreaTutorialComplete("Room_Cleaning") && IsAreaTutorialComplete("SuperStore"));
  if (!released) return;
  bool alreadyComplete = false;
  for (AreaTutorials& area : tutorialAreas)
    if (area.areadId == _areaId) {
      area.canShowAreaTutorial = true;
      alreadyComplete = alreadyComplete || area.areaTutorialComplete;
    }
  if (alreadyComplete) return;
  const AreaTutorials* current = CurrentArea();
  // A running area is not interrupted; the released one waits until CheckToDisplayTutorial chooses
  // again.
  if (!current || current->areadId.empty()) CheckToDisplayTutorial();
}

void GameTutorialManager::CheckDependentTutorialsToShow() {
  const BankManager::BankSavableData* bank = BankRecord();
  // True from the tenth customer on: 9 served is not enough, 10 is.
  const bool tenAccounts = bank && bank->OpenAccCustomerServed > 9;
  // Areas before index 9 are not examined, so the deposit counter's area has to stand at 9 or
  // later in the list. Its release is assigned, not just switched on, so it follows the count both
  // ways.
  for (size_t i = 9; i < tutorialAreas.size(); ++i) {
    AreaTutorials& area = tutorialAreas[i];
    if (area.areadId == "Unlock_DepositCounter" && !area.areaTutorialComplete) area.canShowAreaTutorial = tenAccounts;
  }
}

void GameTutorialManager::MarkPreviousTasksComplete(const std::string& _areaId, const std::string& _taskId) {
  AreaTutorials* area = FindArea(_areaId);
  if (!area || area->areaTutorialComplete) return;
  for (TutorialTask& task : area->tutorialTasks) {
    task.taskComplete = true;
    // The named task is included: with tasks A, B, C, naming B closes A and B and leads on to C.
    if (task.taskId == _taskId) break;
  }
  if (area == CurrentArea()) OnCompleteAreaTask();
}

void GameTutorialManager::SetAreaTaskToIncomplete(const std::string& _areaId, const std::string& _taskId) {
  AreaTutorials* area = FindArea(_areaId);
  if (!area || area->areaTutorialComplete) return;
  for (TutorialTask& task : area->tutorialTasks)
    if (task.taskId == _taskId) {
      // Only the task's flag is cleared. Its steps keep theirs, so a walk can show just those
      // still open, and a completed area is not reopened.
      task.taskComplete = false;
      return;
    }
}

void GameTutorialManager::OnCompleteSpecifiTask(const std::string& _taskID) {
  if (AreaTutorials* area = CurrentArea())
    for (TutorialTask& task : area->tutorialTasks) {
      // No early exit, so every task of the current area with this id is closed before the area is
      // chosen afresh.
      if (task.taskId != _taskID) continue;
      for (TutorialSubTask& step : task.subTasks) step.subTaskComplete = true;
      task.taskComplete = true;
    }
  CheckToDisplayTutorial();
}

void GameTutorialManager::SetTutorialAreasToComplete(int count) {
  // Negative counts become 0 before the cast, which would otherwise turn them into a huge size.
  // With 12 areas, -3 marks none and 20 marks 12.
  const size_t n = std::min(tutorialAreas.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < n; ++i) tutorialAreas[i].areaTutorialComplete = true;
}

void GameTutorialManager::MarkTrueEveryMethod() {
  for (AreaTutorials& area : tutorialAreas) {
    // Areas already complete are skipped, so a save is made only for one that changes here.
    if (area.areaTutorialComplete) continue;
    area.areaTutorialComplete = true;
    SaveChangeNow([this] { return SaveTutorialData(); });
  }
}

}  // namespace game
