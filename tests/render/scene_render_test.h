// SceneRenderTest: a game scene test (Base) that draws into a 1280 x 720 offscreen window once
// there is something to look at, keeps frames where LARKFIELD_SHOT_DIR names a folder, and tells
// how much of a frame an object covers. Skips where no GL ES 3.0 context can be made.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "render/offscreen_window.h"

namespace testing_support {

template <class Base>
class SceneRenderTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    window_ = OpenOffscreenWindow(1280, 720);
    if (!window_) GTEST_SKIP() << kNoGlContext;
  }
  void TearDown() override {
    this->engine_.reset();  // the renderer's GL objects go before the context
    window_.reset();
  }
  // Software drawing is slow: the game runs undrawn until there is something to look at.
  void StartDrawing() {
    renderer_ = static_cast<engine::RenderSystem*>(this->engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
    this->Step(2);
  }
  static void Keep(const engine::Bitmap& frame, const std::string& name) {
    if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR")) engine::Screenshot::WritePng(frame, std::string(dir) + "/" + name);
  }
  // Sampled pixels (every fourth of each row and column) that differ between two frames.
  static int Differing(const engine::Bitmap& a, const engine::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height; y += 4)
      for (int x = 0; x < a.width; x += 4) {
        const engine::Color p = a.At(x, y), q = b.At(x, y);
        n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
      }
    return n;
  }
  // How many sampled pixels of `with` change when `object` is hidden for a frame.
  int Covered(engine::GameObject* object, const engine::Bitmap& with) {
    object->SetActive(false);
    this->Step(1);
    const engine::Bitmap without = renderer_->Capture();
    object->SetActive(true);
    return Differing(with, without);
  }
  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
};

}  // namespace testing_support
