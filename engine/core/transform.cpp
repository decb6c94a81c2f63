// Transform poses and hierarchy.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

// Keeps each transform's local pose as the source of truth and derives world poses from it on
// demand. A write to a local field reaches PoseWritten, which marks the cached world poses of the
// subtree stale and journals the transform; the next world read rebuilds the cache from the parent
// downwards. World setters convert into the parent's space and write the local fields, so they
// take the same path. The journal is static, shared by all transforms, and a destroyed transform
// blanks its slot instead of erasing it, so the indices held by the others stay right.
Transform::~Transform() {
  if (journalSlot_ >= 0) journal_[static_cast<size_t>(journalSlot_)] = nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing a parent from this transform's own subtree keeps the hierarchy free of cycles, which
  // the loops that climb parent_ need in order to end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // The world pose must be read before parent_ changes, since it is derived through the old
  // parent.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  ++hierarchyVersion_;
  if (parent_) parent_->children_.push_back(this);
  // Called directly because the local fields may not change here, and Tracked reports only writes
  // that alter the value.
  PoseWritten();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0 the
    // world value is kept, avoiding a division by zero.
    const auto unscaled = [](float world, float above) { return above != 0.0f ? world / above : world; };
    localScale = Vec3(unscaled(worldScale.x, ps.x), unscaled(worldScale.y, ps.y), unscaled(worldScale.z, ps.z));
  }
  if (parent_) owner_->persistent_ = parent_->owner_->persistent_;
  if (auto* e = Engine::Current()) e->SyncActivation(owner_);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  std::erase(list, this);
  // Clamped after the erase, so the list is one shorter: with three children, SetAsLastSibling
  // passes 3, which becomes 2 and appends.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? static_cast<int>(parent_->children_.size()) : 0); }

// Descends one name per pass, taking the first child that matches; an empty path returns this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->owner_->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

const Transform::World& Transform::CachedWorld() const {
  if (!worldStale_) return world_;
  const Vec3& position = localPosition;
  const Quat& rotation = localRotation;
  const Vec3& scale = localScale;
  const Mat4 local = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
  if (parent_) {
    // Refreshing the parent first means a fresh transform never sits below a stale one, which
    // InvalidateWorld's early return relies on.
    const World& p = parent_->CachedWorld();
    world_ = {p.matrix * local, p.rotation * rotation, p.scale * scale};
  } else {
    world_ = {local, rotation, scale};
  }
  worldStale_ = false;
  stamp_ = ++stampCounter_;
  return world_;
}

Mat4 Transform::localToWorldMatrix() const { return CachedWorld().matrix; }

Vec3 Transform::position() const {
  return parent_ ? Vec3(parent_->CachedWorld().matrix * Vec4(localPosition.get(), 1)) : localPosition;
}

void Transform::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return parent_ ? CachedWorld().rotation : localRotation; }

void Transform::SetRotation(Quat world) {
  localRotation = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const { return parent_ ? CachedWorld().scale : localScale; }

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
  SetPosition(p);
  SetRotation(r);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }

void Transform::PoseWritten() {
  InvalidateWorld();
  Journal();
}

void Transform::InvalidateWorld() {
  if (worldStale_) return;
  worldStale_ = true;
  for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::Journal() {
  if (journalUsers_ == 0 || journalSlot_ >= 0) return;
  journalSlot_ = static_cast<int>(journal_.size());
  journal_.push_back(this);
}

bool Transform::AncestorJournaled() const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t->journalSlot_ >= 0) return true;
  return false;
}

void Transform::CloseMoveJournal() {
  if (--journalUsers_ == 0) TakeMoveJournal();
}

std::vector<Transform*> Transform::TakeMoveJournal() {
  std::vector<Transform*> roots;
  // Slots are cleared only in a second pass, because AncestorJournaled reads them; clearing while
  // filtering could report a child as well as its parent.
  for (Transform* t : journal_)
    if (t && !t->AncestorJournaled()) roots.push_back(t);
  for (Transform* t : journal_)
    if (t) t->journalSlot_ = -1;
  journal_.clear();
  return roots;
}

void Transform::LookAt(Vec3 target, Vec3 up) { SetRotation(LookRotation(target - position(), up)); }

}  // namespace engine
