// Math types of the engine: y up, +z forward, +x right; angles in degrees where the game authors them.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Euler angles in degrees, applied as roll (z), then pitch (x), then yaw (y).
Quat EulerDegrees(Vec3 degrees);
Vec3 ToEulerDegrees(Quat q);
// Rotation whose forward is `forward` and whose up leans to `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

}  // namespace engine
