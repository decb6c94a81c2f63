// AnimatorPose: draws an animator's states on a rigid part (a lid, a flap) by putting its object in
// the local pose authored for the current state, eased in from the previous state's pose over
// `blendSeconds`. A state without a pose keeps the part where it is.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Animator;

class AnimatorPose : public Behaviour {
 public:
  struct Pose {
    std::string state;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    void ReadFields(FieldReader& f);
  };

  std::vector<Pose> poses;
  float blendSeconds = 0.3f;

  void ReadFields(FieldReader& f) override;
  void LateUpdate() override;

 private:
  const Pose* Find(const std::string& state) const;
  std::string placedState_;  // the state whose pose is fully applied
};

}  // namespace engine
