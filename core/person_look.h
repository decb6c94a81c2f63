// PersonLook: colours a person built from mesh parts and poses it from its animator's
// "isWalking", "isSitting" and "isTouch": swinging legs and arms, seated, or a hand on a machine.
//
// The person's parts follow one layout (assets/templates/person_*.json): "Hips" carries "Torso",
// "Head", "ArmL", "ArmR", "LegL" and "LegR", each leg a "Knee". Renderers on objects named after a
// clothing role ("Skin", "Hair", "Shirt", "Trousers", "Shoes", also with a suffix such as "Shirt2")
// take that role's colour, so one body serves visitors and staff uniforms alike.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class PersonLook : public engine::Behaviour {
 public:
  enum class Pose { Standing = 0, Walking = 1, Sitting = 2, Touching = 3 };

  engine::Color skinColor{0.87f, 0.7f, 0.56f, 1};
  engine::Color hairColor{0.2f, 0.13f, 0.08f, 1};
  engine::Color shirtColor{0.3f, 0.45f, 0.7f, 1};
  engine::Color trouserColor{0.18f, 0.2f, 0.26f, 1};
  engine::Color shoeColor{0.1f, 0.08f, 0.07f, 1};
  // When given, one of these is drawn for the shirt (or trousers) as the person appears.
  std::vector<engine::Color> shirtChoices;
  std::vector<engine::Color> trouserChoices;
  float floorHeight = 0;   // the bank's floor; a seated person's feet rest on it
  float seatHeight = 0.5f; // hip height above the floor when seated
  float strideLength = 1.3f;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void LateUpdate() override;

  Pose CurrentPose() const { return pose_; }
  // The thigh's swing in degrees (negative: forward), for tests of the pose.
  float ThighAngle(bool left) const;

 private:
  void FindParts();
  void ApplyColours();
  void ApplyPose(Pose pose);

  engine::Ref<engine::Animator> anim_;
  engine::Transform* hips_ = nullptr;
  engine::Transform* legs_[2] = {nullptr, nullptr};
  engine::Transform* knees_[2] = {nullptr, nullptr};
  engine::Transform* arms_[2] = {nullptr, nullptr};
  engine::Vec3 hipsRest_{0, 0.92f, 0};
  engine::Vec3 lastPosition_{0, 0, 0};
  float phase_ = 0;
  float thigh_[2] = {0, 0};
  Pose pose_ = Pose::Standing;
  bool posed_ = false;
};

}  // namespace game
