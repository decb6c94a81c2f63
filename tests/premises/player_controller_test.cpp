// The body's glide to a counter seat: bounded by its speed, never past the seat.
#include <gtest/gtest.h>

#include "premises/player_controller.h"
#include "support/engine_test.h"

using testing_support::EngineTest;

// Runs the glide frame by frame at two speeds, checking each step's length and that the body ends
// within 0.1 of the seat without passing it.
TEST_F(EngineTest, TheCounterGlideStopsAtTheSeatWhateverItsSpeed) {
  // At 3 a frame covers 0.05, so 2 units take about 40 of the 120 frames. At 500 a frame could
  // cover 8.3, so the step must be cut to the distance left.
  for (float speed : {3.0f, 500.0f}) {
    SCOPED_TRACE(speed);
    engine::GameObject* seat = engine().CreateObject("Seat");
    seat->transform().SetPosition({0, 0, 2});
    engine::GameObject* body = engine().CreateObject("Body");
    auto* player = body->AddComponent<game::PlayerController>();
    player->CameraLockAtCounter = seat;
    player->moveSpeed = speed;
    Step();
    player->LockAtCounter();
    float farthest = 0;
    for (int frame = 0; frame < 120 && player->shouldMove; ++frame) {
      Step();
      const float z = body->transform().position().z;
      EXPECT_LE(z - farthest, speed / 60 + 1e-5f) << "at most moveSpeed per second";
      farthest = std::max(farthest, z);
    }
    EXPECT_FALSE(player->shouldMove);
    EXPECT_LE(farthest, 2.0f + 1e-5f) << "never past the seat";
    EXPECT_LT(2.0f - body->transform().position().z, 0.1f);
    engine::Destroy(seat);
    engine::Destroy(body);
    Step();
  }
}
