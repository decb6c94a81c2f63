// Transform: an object's pose relative to its parent, and the hierarchy of objects.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }

  // Moves under `parent` (nullptr: to the top). With worldPositionStays the world pose is kept,
  // otherwise the local pose is kept and the world pose follows the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // Child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;

  Vec3 localPosition{0, 0, 0};
  Quat localRotation{1, 0, 0, 0};
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = EulerDegrees(degrees); }
  Vec3 lossyScale() const;
  void SetPositionAndRotation(Vec3 position, Quat rotation);

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * EulerDegrees(eulerDegrees); }
  void LookAt(Vec3 worldTarget, Vec3 up = kUp);

  // Change flags for caches that would otherwise re-derive world poses. The local pose is plain
  // data anyone may write, so a change is noticed by comparing with what the last look saw.
  // A scan is a span in which no pose changes (one pass of a system over its objects): within
  // it each transform is compared once, however many descendants ask.
  static uint64_t BeginChangeScan() { return ++scanCounter_; }
  // Grows whenever this transform's world pose may have changed (its own local pose, its
  // parent, or any ancestor's pose), as seen within `scan`.
  uint64_t ChangeStamp(uint64_t scan) const;
  // Grows whenever any object changes parent: caches of who is below whom compare it.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // The world pose as of change stamp `worldStamp_`, derived from the parent's exactly as a
  // fresh walk up the tree would, so a cached answer is bit for bit the computed one.
  struct World {
    Mat4 matrix{1};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  const World& WorldIn(uint64_t scan) const;
  mutable World world_;
  mutable uint64_t worldStamp_ = 0;

  // What the last change look saw.
  mutable Vec3 seenPosition_{0, 0, 0};
  mutable Quat seenRotation_{1, 0, 0, 0};
  mutable Vec3 seenScale_{1, 1, 1};
  mutable const Transform* seenParent_ = nullptr;
  mutable uint64_t stamp_ = ++stampCounter_;
  mutable uint64_t scan_ = 0;
  static inline uint64_t stampCounter_ = 0;
  static inline uint64_t scanCounter_ = 0;
  static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace engine
