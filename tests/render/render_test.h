// RenderTest: an engine drawing into a small hidden offscreen window; skips where no GL ES 3.0
// context can be made.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_system.h"
#include "render/offscreen_window.h"
#include "support/engine_test.h"

namespace testing_support {

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    EngineTest::SetUp();
    window_ = OpenOffscreenWindow(kWidth, kHeight);
    if (!window_) GTEST_SKIP() << kNoGlContext;
    renderer_ = static_cast<engine::RenderSystem*>(engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
  }
  void TearDown() override {
    engine_.reset();  // the renderer's GL objects go before the context
    window_.reset();
  }

  static bool Near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }

  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
};

}  // namespace testing_support
