// ParticleSystem: bursts of small coloured particles that fly out, fall and fade; the renderer
// draws the live particles. Runs on scaled time, so a paused game freezes its effects.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
  };

  bool playOnAwake = false;  // plays each time the system becomes active and enabled
  bool looping = false;   // bursts again every `duration` seconds until stopped
  float duration = 1;
  int burstCount = 20;
  Color startColor{1, 1, 1, 1};
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.1f;
  float gravityModifier = 0.5f;
  float coneAngle = 45;   // spread around the object's up, degrees

  void ReadFields(FieldReader& f) override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  // Emits a burst now and keeps going while looping (nothing while disabled or inactive).
  void Play();
  // Stops emitting and clears the live particles.
  void Stop();
  // True from Play until every particle of a non-looping burst has faded, or until Stop.
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // 1 when born, 0 when gone.
  float Remaining(const Particle& p) const;

 private:
  void Burst();
  float NextUnit();

  std::vector<Particle> particles_;
  bool emitting_ = false;
  float sinceBurst_ = 0;
  uint64_t rng_ = 0x9E3779B97F4A7C15ull;  // effects keep their own sequence, away from the game's
};

}  // namespace engine
