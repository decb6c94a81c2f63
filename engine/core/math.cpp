// Euler and look rotations in the engine's axis convention.
#include "engine/core/math.h"

#include <cmath>

namespace engine {

// Rotations are built from angles or directions, and ToEulerDegrees reads the angles back from the
// matrix of the product made here. The rightmost factor acts first, so both functions must keep
// the same order.
Quat EulerDegrees(Vec3 d) {
  const Vec3 r = glm::radians(d);
  return glm::angleAxis(r.y, kUp) * glm::angleAxis(r.x, kRight) * glm::angleAxis(r.z, kForward);
}

Vec3 ToEulerDegrees(Quat q) {
  // Inverse of EulerDegrees (yaw * pitch * roll); results in [0, 360).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push this entry just past 1, where asin gives NaN.
  const float sinPitch = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near straight up or down, yaw and roll share an axis and the usual entries approach 0, so
    // yaw takes the whole turn.
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0;
  }
  Vec3 deg = glm::degrees(Vec3(pitch, yaw, roll));
  for (int i = 0; i < 3; ++i) {
    deg[i] = std::fmod(deg[i], 360.0f);
    if (deg[i] < 0) deg[i] += 360.0f;
  }
  return deg;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  if (glm::length(forward) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // A forward parallel to up leaves no right vector; for forward (0, 1, 0) this gives (1, 0, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, -1), f);
  if (glm::length(r) < 1e-6f) r = kRight;
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m;
  m[0] = r;
  m[1] = u;
  m[2] = f;
  return glm::normalize(glm::quat_cast(m));
}

}  // namespace engine
