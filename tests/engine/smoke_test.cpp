/*
 * Boots the engine fixture and checks that three steps count three frames.
 */
#include "support/engine_test.h"
using testing_support::EngineTest;
TEST_F(EngineTest, Boots) { Step(3); EXPECT_EQ(engine().time().frameCount(), 3); }
