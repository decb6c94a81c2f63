// StoreRandom: the supermarket's own random stream (what shoppers take, where they come in, card or
// cash, what they hand, the cars' routes), so the motel's and other systems' draws never change a
// seeded store day.
#pragma once
#include "engine/core/random.h"

namespace game {

engine::RandomStream& StoreRandom();

}  // namespace game
