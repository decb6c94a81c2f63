// GameObject: a named, tagged, layered node of a scene with a transform and components.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Behaviour;
class Engine;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  // True once Destroy was called; the object still exists until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }
  bool IsPersistent() const;
  // Order of creation over the run: the engine's object list is in this order.
  uint64_t creationOrder() const { return creationOrder_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Behaviour*>(component.get())->phases_ = Behaviour::PhasesOf<T>();
    return static_cast<T*>(AddComponent(std::move(component)));
  }
  Behaviour* AddComponent(std::unique_ptr<Behaviour> component);
  const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = c->template As<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = c->template As<T>()) out.push_back(t);
    return out;
  }
  // Searches this object and its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Searches this object and its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = c->template As<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  Transform transform_{this};
  std::vector<std::unique_ptr<Behaviour>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept by Engine::SyncActivation
  bool destroyPending_ = false;
  bool persistent_ = false;
  bool freeing_ = false;  // in the engine's current batch of objects being freed
  uint64_t creationOrder_;
};

}  // namespace engine
