// EnvInteract: one tracked finger at a time; its release is a tap only when quick and still.
#include "premises/env_interact.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "ui/game_tutorial_manager.h"
#include "ui/hud_tools.h"

namespace game {
REGISTER_COMPONENT(EnvInteract);

EnvInteract* EnvInteract::instance = nullptr;

namespace {
constexpr float kSwipeMoveDistance = 0.05f;
constexpr float kSwipeTime = 1;
// A mouse or a slow finger reports a new position only every few frames; the frames between two
// reports this close together still belong to one moving drag.
constexpr float kSwipeMoveGap = 0.15f;
constexpr const char* kControlsTask = "Control_T0";

engine::Vec3 ScreenPoint(engine::Vec2 p) { return {p.x, p.y, 0}; }
}  // namespace

void EnvInteract::Awake() { engine::KeepFirstInstance(instance, this); }

void EnvInteract::OnDestroy() { engine::ReleaseInstance(instance, this); }

void EnvInteract::Update() {
  const float dt = engine::GameTime().deltaTime();
  if (tapPointerId >= 0) {
    tapTimer += dt;
    TrackSwipe(dt);
  }
  DebugKeys();
}

void EnvInteract::TrackSwipe(float deltaTime) {
  if (glm::length(currentPosition - deltaPosition) > kSwipeMoveDistance)
    sinceSwipeMove_ = 0;
  else
    sinceSwipeMove_ += deltaTime;
  if (!firstSwiped && sinceSwipeMove_ <= kSwipeMoveGap) {
    swipeTimer += deltaTime;
    if (swipeTimer >= kSwipeTime) {
      firstSwiped = true;
      swipeTimer = 0;
      if (GameTutorialManager::instance) GameTutorialManager::instance->OnSubTaskComplete(kControlsTask, "Controls_T0_Swipe");
    }
  }
  deltaPosition = currentPosition;
}

void EnvInteract::DebugKeys() {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  if (engine::Input::GetKeyDown(engine::Key::J) && tutorial) tutorial->OnSubTaskComplete(kControlsTask, "Controls_T0_Move");
  if (engine::Input::GetKeyDown(engine::Key::T)) {
    engine::log::Info("Called To Move Further");
    if (tutorial) tutorial->OnSubTaskComplete(kControlsTask, "Controls_T0_Swipe");
  }
}

void EnvInteract::OnPointerDown(const engine::PointerEventData& e) {
  if (tapPointerId >= 0) return;
  tapPointerId = e.pointerId;
  m_StartPos = deltaPosition = currentPosition = ScreenPoint(e.position);
  sinceSwipeMove_ = kSwipeMoveGap * 2;  // a finger that has only landed is not moving yet
}

void EnvInteract::OnDrag(const engine::PointerEventData& e) {
  currentPosition = ScreenPoint(e.position);
}

void EnvInteract::OnPointerUp(const engine::PointerEventData& e) {
  if (e.pointerId != tapPointerId) return;
  tapPointerId = -1;
  if (tapTimer < kTapTime && glm::length(m_StartPos - ScreenPoint(e.position)) < kTapDistance)
    if (HudTools::instance) HudTools::instance->OnInteractBtnPressed();
  tapTimer = 0;
}

void EnvInteract::OnInGameAd() {
  tapTimer = 0;
  tapPointerId = -1;
}

}  // namespace game
