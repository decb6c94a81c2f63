/*
 * Hands out one shared stream, built with 1 on first call.
 */
#include "store/store_random.h"

namespace game {

engine::RandomStream& StoreRandom() {
  static engine::RandomStream stream(1);
  return stream;
}

}  // namespace game
