// Transform: an object's pose relative to its parent, and the hierarchy of objects.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/tracked.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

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

  // The local pose. A write marks this transform's world pose (and its subtree's) stale.
 private:
  void PoseWritten();

 public:
  Tracked<Vec3, Transform, &Transform::PoseWritten> localPosition{this, {0, 0, 0}};
  Tracked<Quat, Transform, &Transform::PoseWritten> localRotation{this, {1, 0, 0, 0}};
  Tracked<Vec3, Transform, &Transform::PoseWritten> localScale{this, {1, 1, 1}};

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
  void Rotate(Vec3 eulerDegrees) { localRotation = localRotation.get() * EulerDegrees(eulerDegrees); }
  void LookAt(Vec3 worldTarget, Vec3 up = kUp);

  // Change stamps for caches of world poses: grows whenever this transform's world pose may have
  // changed (its own local pose, its parent, or any ancestor's pose).
  uint64_t ChangeStamp() const {
    if (worldStale_) CachedWorld();
    return stamp_;
  }
  // Grows whenever any object changes parent: caches of who is below whom compare it.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }

  // The move journal: the transforms whose local pose was written or whose parent changed since
  // it was last drained, so a system mirroring poses (physics) visits only those. A journaled
  // transform stands for its whole subtree. It is kept only while a system holds it open.
  static void OpenMoveJournal() { ++journalUsers_; }
  static void CloseMoveJournal();
  // Empties the journal, answering the journaled transforms none of whose ancestors is journaled
  // too, in the order they first moved.
  static std::vector<Transform*> TakeMoveJournal();

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // Marks this world pose and every one below it stale; a stale transform's subtree is all stale.
  void InvalidateWorld();
  void Journal();
  bool AncestorJournaled() const;

  // The world pose, derived from the parent's exactly as a fresh walk up the tree would, so a
  // cached answer is bit for bit the computed one. Stale after any write above or at this node.
  struct World {
    Mat4 matrix{1};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
  };
  const World& CachedWorld() const;
  mutable World world_;
  mutable bool worldStale_ = true;
  mutable uint64_t stamp_ = 0;  // set from stampCounter_ each time world_ is derived
  int journalSlot_ = -1;        // place in journal_ while journaled
  static inline uint64_t stampCounter_ = 0;
  static inline uint64_t hierarchyVersion_ = 0;
  static inline std::vector<Transform*> journal_;
  static inline int journalUsers_ = 0;
};

}  // namespace engine
