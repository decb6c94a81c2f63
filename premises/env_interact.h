// EnvInteract: the touch area over the game view; a short, still touch is a tap that presses the
// interact button, and a long enough drag reports the tutorial's swipe step.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

namespace game {

class EnvInteract : public engine::Behaviour,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
 public:
  static EnvInteract* instance;
  static constexpr float kTapTime = 0.5f;
  static constexpr float kTapDistance = 0.25f;  // screen units

  bool firstSwiped = false;
  engine::Vec3 m_StartPos{0, 0, 0};
  engine::Vec3 deltaPosition{0, 0, 0};
  engine::Vec3 currentPosition{0, 0, 0};
  float tapTimer = 0;
  int tapPointerId = -1;
  float swipeTimer = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  // An interstitial is showing: the pending tap is dropped.
  void OnInGameAd();

 private:
  void TrackSwipe(float deltaTime);

  float sinceSwipeMove_ = 0;  // seconds since the tracked finger last moved
  void DebugKeys();
};

}  // namespace game
