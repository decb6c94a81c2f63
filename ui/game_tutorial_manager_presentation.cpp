// Showing the tutorial's current step: the dimming overlay and its see-through cut-out, the tap
// catcher, the instruction box, the quest card, the hand and the 3D pointer; hiding them again.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/outline.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "premises/box_manager.h"
#include "premises/items_saving_manager.h"
#include "ui/game_tutorial_manager.h"
#include "ui/tutorial_ids.h"
#include "ui/ui_controller.h"

namespace game {

namespace {
// Puts the tutorial's current step on screen and takes it off again. ResolveDynamicTargets turns a
// step's target ids into live objects, and DisplaySubTask then reads those objects to switch on
// panels, text, cut-out, hand and pointer, so resolving has to come first. Cut-out and pointer can
// be held back by routines whose handles live on the manager, which lets HideGuidance cancel them.
// Update keeps checking for a box that has not landed and shows the step again once it can be
// found.
constexpr float kPresentationDelay = 1;
constexpr engine::Color kFadedOverlay{0, 0, 0, 0.6f};
constexpr engine::Color kClearOverlay{0, 0, 0, 0};
// A target id names a category and at most a sub-category and an index or item.
constexpr size_t kMaxTargetIds = 3;

// Null is accepted, so HUD parts that are not bound are skipped. Refs to a GameObject are passed
// through get() to reach this overload.
void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
// For a component ref, the whole GameObject that carries it is switched, not just the component.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject()->SetActive(active);
}

// Gives null for a null object, so callers test one result instead of two.
engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? engine::RectTransform::Of(*object) : nullptr;
}

// Builds log text only. Every id gets a trailing dash, so "A" and "B" become "A-B-".
std::string JoinIds(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += id + "-";
  return joined;
}

// The ids of a "Kind_..." target when its kind is one of `kinds`; nullopt for another kind or no
// ids (no look-up); an empty list for a malformed id.
std::optional<TutorialTargetId> TargetIdOf(const std::string& id, std::initializer_list<const char*> kinds) {
  const std::vector<std::string> parts = SplitTutorialId(id);
  if (parts.size() < 2) return std::nullopt;
  bool known = false;
  for (const char* kind : kinds) known = known || parts[0] == kind;
  if (!known) return std::nullopt;
  std::optional<TutorialTargetId> parsed = ParseTutorialTargetId(id);
  // Four or more ids count as malformed too. The kind is kept and the list emptied, so callers
  // need only test ids.empty().
  if (!parsed || parsed->ids.size() > kMaxTargetIds) return TutorialTargetId{parts[0], {}};
  return parsed;
}
}  // namespace

// Only the pivot's position in the target decides the angle, with cuts at 0.25 and 0.75. A centred
// pivot (0.5, 0.5) gives 45 for a tap and 90 for a point; a left-edge pivot (0, 0.5) gives 0 for a
// tap and 180 for a point.
float GameTutorialManager::HandAngleForPivot(engine::Vec2 pivot, bool tap) {
  const bool low = pivot.y < 0.25f;
  if (pivot.x < 0.25f) {
    if (!tap) return 180;
    return low ? 225 : pivot.y < 0.75f ? 0 : 90;
  }
  if (pivot.x < 0.75f) return low ? (tap ? 225 : 270) : (tap ? 45 : 90);
  return low ? (tap ? 315 : 270) : (tap ? 45 : 90);
}

engine::Vec2 GameTutorialManager::HandAnchorOnTarget(float angle, engine::Vec2 size) {
  // Back from the centre, against the pointing direction, to where that ray leaves the rectangle.
  const float a = glm::radians(angle);
  // The hand points along (cos, sin), so the negated vector leads from the centre to the side the
  // hand comes from.
  const engine::Vec2 back{-std::cos(a), -std::sin(a)};
  // At least 1 per side, so a target with no size yet does not cause a division by zero below.
  const float w = std::max(size.x, 1.0f), h = std::max(size.y, 1.0f);
  // The nearer of the two edge crossings wins. Sine and cosine are never both near zero, so at
  // least one test replaces this start value. For 45 degrees on a 200 by 100 target the crossings
  // are about 141 and 71; the smaller gives the anchor (0.25, 0), on the bottom edge.
  float t = 1e9f;
  if (std::abs(back.x) > 1e-4f) t = std::min(t, 0.5f * w / std::abs(back.x));
  if (std::abs(back.y) > 1e-4f) t = std::min(t, 0.5f * h / std::abs(back.y));
  return {0.5f + back.x * t / w, 0.5f + back.y * t / h};
}

void GameTutorialManager::HideAllGuidance() {
  SetActive(tutorialOverlayPanel, false);
  SetActive(cutOutObject, false);
  SetActive(overlayInstructionCntnr.get(), false);
  SetActive(targetPointer.get(), false);
  SetActive(animHandObj, false);
  SetActive(overlayTapPanel.get(), false);
  // The cut-out's home is switched on, not off: the cut-out itself was hidden above, and once back
  // under an inactive parent it could not be seen.
  SetActive(cutOutObjectParent.get(), true);
}

// Undoes what DisplaySubTask switched on for this step. A delayed cut-out is cancelled only if the
// step uses one and the caller asks for it, while a delayed pointer is cancelled in either case.
void GameTutorialManager::HideGuidance(TutorialSubTask& step, bool stopDelayedCutOut) {
  SetActive(cutOutObject, false);
  SetActive(animHandObj, false);
  SetActive(tutorialOverlayPanel, false);
  SetActive(overlayInstructionCntnr.get(), false);
  SetActive(overlayTapPanel.get(), false);
  SetActive(step.subTaskUIObject.get(), false);
  SetActive(step.subTaskObject.get(), false);
  if (step.updateQuestInstruction && UIController::instance) UIController::instance->RemoveQuestInstruction();
  if (step.delayCutOut && stopDelayedCutOut && delayedCutout) {
    StopRoutine(delayedCutout);
    // The handle is emptied by hand because a stopped routine never reaches the line that clears
    // it.
    delayedCutout = {};
  }
  // A pointer still waiting for its second would otherwise land on a finished step's target.
  if (navgationDelay) {
    StopRoutine(navgationDelay);
    navgationDelay = {};
  }
  SetActive(targetPointer.get(), false);
}

// Fills the step's object refs afresh. On a malformed id it returns before the remaining refs are
// resolved, so the caller must not show the step after false.
bool GameTutorialManager::ResolveDynamicTargets(TutorialSubTask& step) {
  if (!step.dynamicBtnId.empty()) {
    std::optional<TutorialTargetId> target = TargetIdOf(step.dynamicBtnId, {"Store"});
    if (target && target->ids.empty()) {
      engine::log::Error("Tutorial step {} skipped: malformed button id '{}'", step.subTaskId, step.dynamicBtnId);
      return false;
    }
    // An id of a kind other than "Store" stores null here, which also drops a button found
    // earlier.
    step.btnToBeCutOut.object =
        target && UIController::instance ? UIController::instance->FetchStoreDynamicBtns(target->ids) : nullptr;
    if (step.displayUIOverlayScreen && !step.btnToBeCutOut) engine::log::Error("Cut Out Image Not Found");
  } else {
    step.btnToBeCutOut.Resolve();
  }
  if (!step.dynamicItemId.empty()) {
    std::optional<TutorialTargetId> target = TargetIdOf(step.dynamicItemId, {"Box", "Item"});
    if (target && target->ids.empty()) {
      engine::log::Error("Tutorial step {} skipped: malformed target id '{}'", step.subTaskId, step.dynamicItemId);
      return false;
    }
    engine::GameObject* found = nullptr;
    // A negative number of seconds is taken to mean that no box is on its way.
    const bool boxDue = BoxManager::instance && BoxManager::instance->SecondsToNextBox() >= 0;
    if (target && target->kind == "Box" && BoxManager::instance) {
      found = BoxManager::instance->GetBoxById(target->ids, true);
    } else if (target && target->kind == "Item" && ItemsSavingManager::instance) {
      engine::Transform* item = ItemsSavingManager::instance->GetItemById(target->ids);
      found = item ? item->gameObject() : nullptr;
    }
    step.taskTarget.object = found;
    // A box still on its way is waited for (FollowPendingBox), not missing.
    if (!step.taskTarget && !(target && target->kind == "Box" && boxDue))
      engine::log::Error("{}", JoinIds(target ? target->ids : SplitTutorialId(step.dynamicItemId)));
  } else {
    step.taskTarget.Resolve();
  }
  step.subTaskUIObject.Resolve();
  step.subTaskObject.Resolve();
  return true;
}

// Expects a step whose refs are already resolved. Panels are set to the step's own flags, on or
// off, so overlay, tap catcher and instruction box do not linger from the step before.
void GameTutorialManager::DisplaySubTask(TutorialSubTask& _subTask) {
  SetActive(overlayTapPanel.get(), _subTask.enableScreenTap);
  SetActive(overlayInstructionCntnr.get(), _subTask.displayOverlayInstruction);
  if (overlayInstructionTxt) overlayInstructionTxt->text = _subTask.taskInstruction;
  if (overlayInstructionTapPress) overlayInstructionTapPress->text = _subTask.overlayTapInstruction;
  SetActive(_subTask.subTaskUIObject.get(), true);
  SetActive(_subTask.subTaskObject.get(), true);
  // A button that is not shown (a list of a category not chosen yet) is no target: a cut-out over
  // where it would be leads the player to the wrong place.
  engine::GameObject* shownButton = _subTask.btnToBeCutOut.get();
  // The whole parent chain counts: a button that is active itself but sits in a hidden list is
  // dropped too.
  if (shownButton && !shownButton->activeInHierarchy()) shownButton = nullptr;
  engine::RectTransform* button = RectOf(shownButton);
  // An overlay with no hole and no tap to go on would leave the player with nothing to press.
  const bool dim = _subTask.displayUIOverlayScreen && (button || _subTask.enableScreenTap);
  if (_subTask.displayUIOverlayScreen && !dim)
    engine::log::Warning("Tutorial step {} shown without its overlay: nothing to press through it", _subTask.subTaskId);
  SetActive(tutorialOverlayPanel, dim);
  if (_subTask.updateQuestInstruction && UIController::instance)
    UIController::instance->DisplayQuestInstruction(_subTask.questInstruction, _subTask.questHeading, true,
                                                   _subTask.displayQuestOnTop);

  engine::GameObject* target = _subTask.taskTarget.get();
  if (_subTask.displayNavigationToTarget && target && target->activeInHierarchy()) {
    if (_subTask.delayNavigate) {
      // Showing a step again within the delay replaces the waiting routine, so at most one pointer
      // is pending.
      if (navgationDelay) StopRoutine(navgationDelay);
      navgationDelay = StartRoutine(DelayedNavigation(target));
    } else {
      UpdateTargetPointer(&target->transform(), true);
      if (targetArrow)
        if (auto* outline = targetArrow->GetComponent<engine::Outline>()) outline->SetEnabled(true);
      ArrowMesh(false);
    }
  }

  if (dim) {
    // Without the fade the panel is still active, only fully transparent.
    if (tutorialOverlayPanel) tutorialOverlayPanel->color = _subTask.fadeOverlayScreen ? kFadedOverlay : kClearOverlay;
    if (button && _subTask.delayCutOut) {
      if (delayedCutout) StopRoutine(delayedCutout);
      delayedCutout = StartRoutine(DelayedCutOut(button));
    } else if (button) {
      PlaceCutOut(button);
    }
  }
  // Needs a visible button but not the overlay, so a step that does not dim can still show the
  // hand.
  if (_subTask.displayHandAnim && button && animHandObj) {
    SetActive(animHandObj, true);
    PlaceHand(button, _subTask.isTapPressedAnim ? "Tap" : "Point", _subTask.unchildhandAnim);
  }
}

void GameTutorialManager::Update() { FollowPendingBox(); }

// Runs every frame but acts only while the current step names a box and has no target. Once the
// box is found, resolving the step fills its target, which ends the polling.
void GameTutorialManager::FollowPendingBox() {
  TutorialSubTask* step = CurrentSubTask();
  std::optional<TutorialTargetId> target =
      step && !step->taskTarget ? TargetIdOf(step->dynamicItemId, {"Box", "Item"}) : std::nullopt;
  if (!target || target->kind != "Box" || target->ids.empty() || !BoxManager::instance) {
    boxCountdownShown_ = -1;
    return;
  }
  // Leaving the countdown at -1 lets a later wait start by writing its first number.
  if (BoxManager::instance->GetBoxById(target->ids, false)) {
    boxCountdownShown_ = -1;
    if (ResolveDynamicTargets(*step)) DisplaySubTask(*step);
    return;
  }
  const double left = BoxManager::instance->SecondsToNextBox();
  // Rounded up, so 2.3 seconds reads as 3 and the card does not show 0 until the time is used up.
  const int seconds = left < 0 ? -1 : static_cast<int>(std::ceil(left));
  // The card is rewritten only when the whole second changes, not on each frame. If a countdown
  // was showing and no box is due any more, the change to -1 puts the plain instruction back.
  if (seconds == boxCountdownShown_ || !step->updateQuestInstruction || !UIController::instance) return;
  boxCountdownShown_ = seconds;
  const std::string text =
      seconds < 0 ? step->questInstruction : step->questInstruction + "\nThe box lands in " + std::to_string(seconds) + " s";
  UIController::instance->DisplayQuestInstruction(text, step->questHeading, false, step->displayQuestOnTop);
}

engine::Routine GameTutorialManager::DelayedNavigation(engine::Ref<engine::GameObject> target) {
  co_await engine::Wait{kPresentationDelay};
  // Cleared before the target is tested, so the early return also leaves the handle empty. The
  // target may have gone during the wait.
  navgationDelay = {};
  if (!target) co_return;
  UpdateTargetPointer(&target->transform(), true);
  if (targetArrow)
    if (auto* outline = targetArrow->GetComponent<engine::Outline>()) outline->SetEnabled(true);
  ArrowMesh(true);
}

engine::Routine GameTutorialManager::DelayedCutOut(engine::Ref<engine::RectTransform> target) {
  co_await engine::Wait{kPresentationDelay};
  // The handle is emptied first, so it reads as idle whether or not the target outlived the wait.
  delayedCutout = {};
  if (target) PlaceCutOut(target.get());
}

// Lays the cut-out exactly over the target by copying its layout. It becomes a sibling of the
// target first, because anchors and offsets are relative to the parent and would mean another
// place elsewhere.
void GameTutorialManager::PlaceCutOut(engine::RectTransform* target) {
  engine::RectTransform* cut = cutOutObject ? RectOf(cutOutObject->gameObject()) : nullptr;
  if (!cut || !target) return;
  // A target without an Image leaves the cut-out with the sprite it had.
  if (auto* image = target->gameObject()->GetComponent<engine::Image>()) cutOutObject->sprite = image->sprite;
  cut->SetParent(target->gameObject()->transform().parent(), true);
  cut->anchorMin = target->anchorMin;
  cut->anchorMax = target->anchorMax;
  cut->pivot = target->pivot;
  cut->sizeDelta = target->sizeDelta;
  cut->gameObject()->transform().localRotation = target->gameObject()->transform().localRotation;
  cut->anchoredPosition = target->anchoredPosition;
  cut->gameObject()->SetActive(true);
  // One return routine is enough: if the cut-out moves to a second target while a return is
  // pending, that routine takes it home from there.
  if (cutoutResetRoutineActive) return;
  cutoutResetRoutineActive = true;
  StartRoutine(ResetCutOutParent());
}

// Waits two frames, then takes the cut-out out of the target's parent again.
engine::Routine GameTutorialManager::ResetCutOutParent() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  engine::RectTransform* cut = cutOutObject ? RectOf(cutOutObject->gameObject()) : nullptr;
  if (cut && cutOutObjectParent) {
    cut->SetParent(&cutOutObjectParent->transform(), true);
    cut->gameObject()->transform().SetAsFirstSibling();
  }
  // Cleared even when the cut-out or its home is gone; otherwise PlaceCutOut would never start
  // another return.
  cutoutResetRoutineActive = false;
}

void GameTutorialManager::PlaceHand(engine::RectTransform* target, const std::string& anim, bool handBack) {
  engine::RectTransform* hand = animHandObj ? RectOf(animHandObj->gameObject()) : nullptr;
  if (!hand || !target) return;
  // As a child of the target, the hand can use anchors that are fractions of the target's
  // rectangle.
  hand->SetParent(&target->gameObject()->transform(), true);
  // Only the exact name "Tap" picks the tap angles; other names get the pointing ones.
  const float angle = HandAngleForPivot(target->pivot, anim == "Tap");
  hand->gameObject()->transform().SetEulerAngles({0, 0, angle});
  // The fingertip (the hand's pivot) rests on the target's edge, on the side the hand comes from,
  // so the hand never hides the label it points at.
  const engine::Vec2 edge = HandAnchorOnTarget(angle, target->rect().size());
  // Both anchors on one point with a zero offset put the hand's pivot right there.
  hand->anchorMin = edge;
  hand->anchorMax = edge;
  hand->anchoredPosition = {0, 0};
  animHandObj->Play(anim);
  // Done last, since the anchors had to be worked out against the target.
  if (handBack && handAnimDefaultParent) hand->SetParent(&handAnimDefaultParent->transform(), true);
}

// Copies the position once, so the pointer does not follow a target that moves. Without the force
// flag a hidden pointer is moved but stays hidden.
void GameTutorialManager::UpdateTargetPointer(engine::Transform* target, bool _forceEnable) {
  if (!targetPointer || !target) return;
  targetPointer->transform().SetPosition(target->position());
  if (_forceEnable) targetPointer->SetActive(true);
}

void GameTutorialManager::UpdateHandPointTarget(engine::RectTransform* target, const std::string& _animToPlay,
                                                bool _enableCutOut, bool _forceEnable) {
  if (!target) return;
  if (_forceEnable) SetActive(animHandObj, true);
  // The hand is not handed back here and stays a child of the target.
  PlaceHand(target, _animToPlay, false);
  if (_enableCutOut) {
    // The panel keeps the colour it last had.
    SetActive(tutorialOverlayPanel, true);
    PlaceCutOut(target);
  }
}

// Switches only the renderer, so the arrow object and its other components stay active.
void GameTutorialManager::ArrowMesh(bool status) {
  if (!targetArrow) return;
  if (auto* mesh = targetArrow->GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(status);
}

}  // namespace game
