// Transform: an object's pose relative to its parent, and the hierarchy of objects.
#pragma once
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

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
