// QuaternionSurrogate: the saved form of a rotation, the members "x", "y", "z", "w" as single-precision floats.
#pragma once
#include "engine/core/math.h"

namespace engine::serialization {

struct QuaternionSurrogate {
  using Value = Quat;
  static constexpr const char* kClassName = "Quaternion";
  float x = 0, y = 0, z = 0, w = 0;

  static QuaternionSurrogate From(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
  Quat To() const {
    Quat q;
    q.x = x;
    q.y = y;
    q.z = z;
    q.w = w;
    return q;
  }
  template <class V>
  void Describe(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
    v("w", w);
  }
};

}  // namespace engine::serialization
