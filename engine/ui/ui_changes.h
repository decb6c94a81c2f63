// UiChanges: engine-wide change counters that the UI's caches (rectangles, the layout pass, draw
// lists) compare, for changes no single element can see from its own fields.
#pragma once
#include <cstdint>

#include "engine/core/transform.h"

namespace engine {

class UiChanges {
 public:
  // Grows whenever a rectangle derived before may be wrong although its element's fields did not
  // change: an element or canvas added or removed, a canvas's settings changed, an object moved
  // to another parent.
  static uint64_t Epoch() { return epoch_ + Transform::HierarchyVersion(); }
  static void BumpEpoch() {
    ++epoch_;
    ++layout_;
  }
  // Grows whenever anything a layout group reads may have changed (with Epoch and the screen).
  static uint64_t Layout() { return layout_; }
  static void BumpLayout() { ++layout_; }

 private:
  static inline uint64_t epoch_ = 0;
  static inline uint64_t layout_ = 0;
};

}  // namespace engine
