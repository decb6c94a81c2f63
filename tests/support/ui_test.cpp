// UiTest helpers.
#include "support/ui_test.h"

namespace testing_support {

void UiTest::SetUp() {
  EngineTest::SetUp();
  // A fixed size, set before the canvas exists, so that touch positions written in the tests mean
  // the same place on each run.
  engine::Screen::SetSize(1280, 720);
  ui_ = &engine::UiSystem::Of(engine());
  input_ = &engine::InputSystem::Of(engine());
  engine::RectTransform* root = engine::RectTransform::Create("Canvas");
  canvas_ = root->gameObject()->AddComponent<engine::Canvas>();
}

engine::RectTransform* UiTest::Element(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                       engine::Transform* parent) {
  engine::RectTransform* rt = engine::RectTransform::Create(name, parent ? parent : canvas_->transform());
  // With both anchors on one point, sizeDelta is the whole size rather than a difference from the
  // parent's.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

// The finger stays down for framesHeld frames, and the last frame lets the release be handled
// before the test reads the result.
void UiTest::Tap(engine::Vec2 at, int framesHeld) {
  input().InjectTouch(1, engine::TouchPhase::Began, at);
  Step(framesHeld);
  input().InjectTouch(1, engine::TouchPhase::Ended, at);
  Step();
}

void UiTest::Drag(engine::Vec2 from, engine::Vec2 to, int steps, int64_t finger) {
  input().InjectTouch(finger, engine::TouchPhase::Began, from);
  Step();
  for (int i = 1; i <= steps; ++i) {
    // The last move lands exactly on the end point: five steps from 0 to 100 go to 20, 40, 60, 80
    // and 100.
    input().InjectTouch(finger, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Step();
  }
  input().InjectTouch(finger, engine::TouchPhase::Ended, to);
  Step();
}

}  // namespace testing_support
