// HeldItemClearance: keeps what the player holds (a tool, a carried item) out of the wall in front.
// Each frame the holder goes back to its authored place before the view, pulled in towards the
// eye when a solid surface is nearer than that place plus `clearance`, so a held thing never
// pokes through a wall or a window into the room behind.
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace game {

class HeldItemClearance : public engine::Behaviour {
 public:
  // Room kept between the held thing's middle and the surface, in world units.
  float clearance = 0.12f;
  // A holder of its own children (tools shown and hidden, never re-parented) has nothing to keep
  // clear while none is shown, and skips its cast; one that things are parented onto keeping their
  // world pose must stay placed even while empty, since that place decides where they land.
  bool idleWhenEmpty = false;
  // The holder never comes nearer the eye than this share of its authored distance.
  static constexpr float kNearestShare = 0.25f;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vec3 rest_{0, 0, 0};
};

}  // namespace game
