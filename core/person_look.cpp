// A person's colours and poses from its animator.
#include "core/person_look.h"

#include <cmath>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {

// Colours a person's parts by name and poses its limbs in code. Start picks the clothes, finds the
// joints and paints the meshes. After that LateUpdate turns the animator's flags into one pose per
// frame, and ApplyPose writes it to the hips, legs, knees and arms. Walking is driven by the
// distance covered since the last frame, so the last position is shared state that must be kept
// current in every pose.
REGISTER_COMPONENT(PersonLook);

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kThighSwing = 28;
constexpr float kKneeBend = 40;
constexpr float kArmSwing = 24;
constexpr float kTouchReach = -75;
constexpr float kSeatedArms = -25;
constexpr float kSeatedHipsBack = 0.12f;

engine::Quat AboutX(float degrees) { return engine::EulerDegrees({degrees, 0, 0}); }

// Matches by prefix, so "ShirtSleeve" takes the shirt colour too. The pointer leads into `look`;
// null means the part keeps its own material colour.
const engine::Color* RoleColour(std::string_view name, const PersonLook& look) {
  if (name.starts_with("Skin")) return &look.skinColor;
  if (name.starts_with("Hair")) return &look.hairColor;
  if (name.starts_with("Shirt")) return &look.shirtColor;
  if (name.starts_with("Trousers")) return &look.trouserColor;
  if (name.starts_with("Shoes")) return &look.shoeColor;
  return nullptr;
}

void Recolour(engine::Transform* t, const PersonLook& look) {
  if (const engine::Color* colour = RoleColour(t->gameObject()->name, look))
    for (auto* r : t->gameObject()->GetComponents<engine::MeshRenderer>()) r->material.color = *colour;
  // Children are visited even under a part without a role, so coloured meshes may sit at any
  // depth.
  for (int i = 0; i < t->childCount(); ++i) Recolour(t->GetChild(i), look);
}
}  // namespace

void PersonLook::ReadFields(engine::FieldReader& f) {
  f("skinColor", skinColor)("hairColor", hairColor)("shirtColor", shirtColor);
  f("trouserColor", trouserColor)("shoeColor", shoeColor);
  f("shirtChoices", shirtChoices)("trouserChoices", trouserChoices);
  // strideLength divides the distance walked in ApplyPose, so it must not be zero.
  f("floorHeight", floorHeight)("seatHeight", seatHeight)("strideLength", strideLength);
}

void PersonLook::Start() {
  // An empty list leaves the colour read from the fields. Both choices must be made before
  // ApplyColours paints them.
  if (!shirtChoices.empty())
    shirtColor = shirtChoices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(shirtChoices.size())))];
  if (!trouserChoices.empty())
    trouserColor = trouserChoices[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trouserChoices.size())))];
  FindParts();
  ApplyColours();
  lastPosition_ = transform()->position();
}

void PersonLook::FindParts() {
  // Climbs from this object through its parents and stops at the first animator.
  for (engine::Transform* t = transform(); t && !anim_; t = t->parent())
    anim_ = t->gameObject()->GetComponent<engine::Animator>();
  hips_ = transform()->Find("Hips");
  if (!hips_) return;
  // The resting place is the base for the hips in every pose, so offsets never add up.
  hipsRest_ = hips_->localPosition;
  const char* legs[2] = {"LegL", "LegR"};
  const char* arms[2] = {"ArmL", "ArmR"};
  // Index 0 is left and 1 is right throughout. A missing limb stays null and is skipped when
  // posing.
  for (int i = 0; i < 2; ++i) {
    legs_[i] = hips_->Find(legs[i]);
    knees_[i] = legs_[i] ? legs_[i]->Find("Knee") : nullptr;
    arms_[i] = hips_->Find(arms[i]);
  }
}

void PersonLook::ApplyColours() { Recolour(transform(), *this); }

void PersonLook::LateUpdate() {
  Pose pose = Pose::Standing;
  if (anim_) {
    // The order sets the priority: sitting wins over touching, and touching over walking. Without
    // an animator the person stands.
    if (anim_->GetBool("isSitting")) pose = Pose::Sitting;
    else if (anim_->GetBool("isTouch")) pose = Pose::Touching;
    else if (anim_->GetBool("isWalking")) pose = Pose::Walking;
  }
  ApplyPose(pose);
}

void PersonLook::ApplyPose(Pose pose) {
  const engine::Vec3 now = transform()->position();
  engine::Vec3 moved = now - lastPosition_;
  moved.y = 0;
  // Updated before the early return below, so ground covered in another pose does not turn into a
  // jump of the gait when walking begins. Height is left out of the distance.
  lastPosition_ = now;
  // A still pose is set once; only the gait changes from frame to frame.
  const bool unchanged = posed_ && pose == pose_ && pose != Pose::Walking;
  pose_ = pose;
  if (!hips_ || unchanged) return;
  posed_ = true;

  float thigh[2] = {0, 0}, knee[2] = {0, 0}, arm[2] = {0, 0};
  engine::Vec3 hips = hipsRest_;
  switch (pose) {
    case Pose::Walking: {
      // The gait follows the ground actually covered, so a blocked walker stands still.
      phase_ = std::fmod(phase_ + glm::length(moved) / strideLength * 2 * kPi, 2 * kPi);
      // With a strideLength of 1, covering 0.25 from phase 0 gives s = 1: thighs at -28 and 28,
      // the right knee at 40, arms at 24 and -24.
      const float s = std::sin(phase_);
      thigh[0] = -kThighSwing * s;
      thigh[1] = kThighSwing * s;
      // A knee bends only while its own thigh angle is positive; the other leg stays straight.
      knee[0] = s < 0 ? -s * kKneeBend : 0;
      knee[1] = s > 0 ? s * kKneeBend : 0;
      arm[0] = kArmSwing * s;
      arm[1] = -kArmSwing * s;
      hips.y += 0.03f * std::abs(std::cos(phase_));
      break;
    }
    case Pose::Sitting: {
      // Hips at seat height over the floor, wherever the seat's point stands.
      const float originAboveFloor = now.y - floorHeight;
      // With the floor at 0 and a seat height of 0.5, an origin at 0.2 puts the hips at 0.3; an
      // origin at 0.6 would give -0.1 and is held at 0.05.
      hips.y = std::max(seatHeight - originAboveFloor, 0.05f);
      hips.z -= kSeatedHipsBack;
      // The knee turns back what the thigh turned, so the lower leg hangs straight down.
      thigh[0] = thigh[1] = -90;
      knee[0] = knee[1] = 90;
      arm[0] = arm[1] = kSeatedArms;
      break;
    }
    case Pose::Touching:
      arm[1] = kTouchReach;
      break;
    case Pose::Standing:
      break;
  }
  // Angles start from zero and the hips from rest, so nothing of the previous pose remains.
  hips_->localPosition = hips;
  for (int i = 0; i < 2; ++i) {
    thigh_[i] = thigh[i];
    if (legs_[i]) legs_[i]->localRotation = AboutX(thigh[i]);
    if (knees_[i]) knees_[i]->localRotation = AboutX(knee[i]);
    if (arms_[i]) arms_[i]->localRotation = AboutX(arm[i]);
  }
}

float PersonLook::ThighAngle(bool left) const { return thigh_[left ? 0 : 1]; }

}  // namespace game
