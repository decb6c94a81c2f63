// The wait before an ad network retries a failed load.
#pragma once
#include <algorithm>

namespace game::AdsMediation {

// 2, 4, 8 ... seconds after the 1st, 2nd, 3rd counted failure, capped at 128 s from the 7th on.
inline float AdRetryDelay(int failures) { return static_cast<float>(1 << std::clamp(failures, 0, 7)); }

}  // namespace game::AdsMediation
