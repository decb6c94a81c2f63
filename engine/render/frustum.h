// Frustum: the six planes of a view-projection's clip volume (near and far included), facing
// inwards, for skipping what lies outside a camera's view.
#pragma once
#include "engine/core/math.h"

namespace engine {

struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    const Vec4 row0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const Vec4 row1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const Vec4 row2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const Vec4 row3{m[0][3], m[1][3], m[2][3], m[3][3]};
    const Vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(Vec3(raw[i]));
  }
  // Whether a sphere reaches into the view.
  bool Sees(Vec3 center, float radius) const {
    for (const Vec4& p : planes)
      if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace engine
