// UiTest: an engine with the UI and input systems, a screen-space canvas and touch helpers.
#pragma once
#include <string>

#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "support/engine_test.h"

namespace testing_support {

class UiTest : public EngineTest {
 protected:
  void SetUp() override;

  // An element under `parent` (the canvas when null) with anchors at its bottom-left corner, so
  // `position` and `size` are its rectangle in the parent.
  engine::RectTransform* Element(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                 engine::Transform* parent = nullptr);
  template <class T>
  T* ElementWith(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                 engine::Transform* parent = nullptr) {
    return Element(name, position, size, parent)->gameObject()->AddComponent<T>();
  }

  // A finger down at `at`, then up after `frames` frames (optionally moving to `to` on the way).
  void Tap(engine::Vec2 at, int framesHeld = 1);
  void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 5, int64_t finger = 1);

  engine::InputSystem& input() { return *input_; }
  engine::UiSystem& ui() { return *ui_; }

  engine::Canvas* canvas_ = nullptr;
  engine::InputSystem* input_ = nullptr;
  engine::UiSystem* ui_ = nullptr;
};

}  // namespace testing_support
