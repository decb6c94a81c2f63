// Vector3Surrogate: the saved form of a vector, the members "x", "y", "z" as single-precision floats.
#pragma once
#include "engine/core/math.h"

namespace engine::serialization {

struct Vector3Surrogate {
  using Value = Vec3;
  static constexpr const char* kClassName = "Vector3";
  float x = 0, y = 0, z = 0;

  static Vector3Surrogate From(const Vec3& v) { return {v.x, v.y, v.z}; }
  Vec3 To() const { return {x, y, z}; }
  template <class V>
  void Describe(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

}  // namespace engine::serialization
