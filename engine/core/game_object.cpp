// GameObject activation and components.
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

namespace {
// Handles activation and the attaching of components, reporting both to the current Engine when
// there is one. Both counters start at 1 and only grow, so a larger number means created or added
// later.
uint64_t gNextCreationOrder = 1;
uint64_t gNextComponentOrder = 1;
}  // namespace

GameObject::GameObject(std::string n) : name(std::move(n)), creationOrder_(gNextCreationOrder++) {}
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // With no current engine only the flag changes; activeInHierarchy_ stays as it was.
  if (auto* e = Engine::Current()) e->SyncActivation(this);
}

bool GameObject::IsPersistent() const { return persistent_; }

Behaviour* GameObject::AddComponent(std::unique_ptr<Behaviour> component) {
  Behaviour* raw = component.get();
  raw->owner_ = this;
  raw->transform_ = &transform_;
  if (!raw->typeName_) raw->typeName_ = ComponentRegistry::NameOf(typeid(*raw));
  raw->type_ = &ComponentType::Of(typeid(*raw));
  raw->componentOrder_ = gNextComponentOrder++;
  components_.push_back(std::move(component));
  // Comes last, so the engine is handed a component whose owner, transform, type and order are
  // already set.
  if (auto* e = Engine::Current()) e->OnComponentAdded(raw);
  return raw;
}

}  // namespace engine
