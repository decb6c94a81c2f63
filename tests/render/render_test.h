// RenderTest: an engine drawing into a small hidden offscreen window; skips where no GL ES 3.0
// context can be made.
#pragma once
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/paths.h"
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
    engine::Paths::SetReadOnlyDataPath(LARKFIELD_DATA_DIR);
    engine_.reset();  // the renderer's GL objects go before the context
    window_.reset();
  }

  static bool Near(engine::Color a, engine::Color b, float tolerance = 0.06f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }

  // Writes a 16 x 16 picture, top half `top` and bottom half `bottom`, into a data folder the
  // renderer loads from; returns its path there.
  std::string WritePicture(engine::Color top, engine::Color bottom) {
    constexpr int kSide = 16;
    std::vector<unsigned char> rgba;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const engine::Color c = y < kSide / 2 ? top : bottom;
        for (float v : {c.r, c.g, c.b, 1.0f}) rgba.push_back(static_cast<unsigned char>(v * 255));
      }
    stbi_write_png(assets_.File("picture.png").c_str(), kSide, kSide, 4, rgba.data(), kSide * 4);
    engine::Paths::SetReadOnlyDataPath(assets_.path());
    return "picture.png";
  }

  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
  TempDir assets_;
};

}  // namespace testing_support
