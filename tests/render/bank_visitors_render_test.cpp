// The open bank drawn with its visitors: people stand, walk and sit where the hall is seen, and the
// frame differs where they are from the same frame without them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/transform.h"
#include "engine/render/render_system.h"
#include "render/offscreen_window.h"
#include "support/visitor_scene_test.h"

namespace {

class BankVisitorsRenderTest : public testing_support::VisitorSceneTest {
 protected:
  void SetUp() override {
    VisitorSceneTest::SetUp();
    window_ = testing_support::OpenOffscreenWindow(1280, 720);
    if (!window_) GTEST_SKIP() << testing_support::kNoGlContext;
  }
  // The bank runs undrawn until there is something to look at: software drawing is slow.
  void StartDrawing() {
    renderer_ = static_cast<engine::RenderSystem*>(engine().AddSubsystem(std::make_unique<engine::RenderSystem>(*window_)));
    Step(2);
  }
  void TearDown() override {
    engine_.reset();
    window_.reset();
  }
  // Where LARKFIELD_SHOT_DIR names a folder, the frame is also written there to look at.
  void Keep(const engine::Bitmap& frame, const std::string& name) {
    if (const char* dir = std::getenv("LARKFIELD_SHOT_DIR")) engine::Screenshot::WritePng(frame, std::string(dir) + "/" + name);
  }
  void ShowVisitors(bool shown) {
    for (auto* v : Visitors()) v->transform()->parent()->gameObject()->SetActive(shown);
  }
  std::unique_ptr<engine::Window> window_;
  engine::RenderSystem* renderer_ = nullptr;
};

TEST_F(BankVisitorsRenderTest, PeopleInTheOpenBankAreDrawn) {
  OpenFurnishedBank(2, 2, 4);
  MovePlayerTo({0, 0, -9});
  StepSeconds(45);
  ASSERT_GE(Visitors().size(), 3u);
  StartDrawing();
  const engine::Bitmap with = renderer_->Capture();
  Keep(with, "bank_visitors.png");
  ShowVisitors(false);
  Step(1);
  const engine::Bitmap without = renderer_->Capture();
  ShowVisitors(true);
  int differing = 0;
  for (int y = 0; y < with.height; y += 4)
    for (int x = 0; x < with.width; x += 4) {
      const engine::Color a = with.At(x, y), b = without.At(x, y);
      differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.1f;
    }
  EXPECT_GT(differing, 200) << "the visitors cover part of the view";
}

}  // namespace
