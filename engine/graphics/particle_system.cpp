// Particle bursts: emission in a cone, simple ballistic motion, fading by age.
#include "engine/graphics/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace engine {

// Play releases a burst, Update ages and moves the particles, and Stop or disabling discards them.
// Emission and particle life are tracked apart, so particles fly on after emission has ended.
// Directions come from a generator kept in each instance, so every instance starts with the same
// sequence.
REGISTER_COMPONENT(ParticleSystem);

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::ReadFields(FieldReader& f) {
  f("playOnAwake", playOnAwake)("looping", looping)("duration", duration)("burstCount", burstCount);
  f("startColor", startColor)("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize);
  f("gravityModifier", gravityModifier)("coneAngle", coneAngle);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(); }

void ParticleSystem::Play() {
  if (!isActiveAndEnabled()) return;
  emitting_ = true;
  sinceBurst_ = 0;
  Burst();
}

void ParticleSystem::Stop() {
  emitting_ = false;
  particles_.clear();
}

float ParticleSystem::Remaining(const Particle& p) const {
  return startLifetime > 0 ? std::clamp(1 - p.age / startLifetime, 0.0f, 1.0f) : 0;
}

float ParticleSystem::NextUnit() {
  // A xorshift step: a state of 0 would stay 0 forever, so the seed must not be zero.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 7;
  rng_ ^= rng_ << 17;
  // The top 24 bits fit a float exactly, so the result reaches 0 but never 1.
  return static_cast<float>(rng_ >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Burst() {
  const Transform& t = *transform();
  const float maxTilt = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  for (int i = 0; i < burstCount; ++i) {
    // The square root stops particles from crowding around the axis: a draw of 0.25 already gives
    // half the maximum tilt.
    const float tilt = maxTilt * std::sqrt(NextUnit());
    const float turn = 2 * std::numbers::pi_v<float> * NextUnit();
    const Vec3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    particles_.push_back({t.position(), t.TransformDirection(local) * startSpeed, 0});
  }
}

void ParticleSystem::Update() {
  const float dt = Engine::Get().time().deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kGravity * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  // Runs before any new burst, so fresh particles keep age 0 until the next update.
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= startLifetime; });
  if (!emitting_) return;
  sinceBurst_ += dt;
  if (sinceBurst_ < duration) return;
  if (looping) {
    // Subtracting keeps the overshoot, so the rhythm does not drift: 1.02 with a duration of 1
    // leaves 0.02.
    sinceBurst_ -= duration;
    Burst();
  } else {
    emitting_ = false;
  }
}

}  // namespace engine
