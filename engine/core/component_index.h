// ComponentIndex: the live components of an engine by each type they are looked up as, in scene
// order (objects by creation, then each object's components in order), so a search by type reads
// one list instead of casting every component of the scene.
//
// A type's list is built by one scan the first time it is asked for, then kept current as
// components are added and destroyed. Filtering by activity is left to the caller: it changes
// far more often than membership.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_type.h"

namespace engine {

class GameObject;

class ComponentIndex {
 public:
  struct Entry {
    Behaviour* component;
    void* as;  // the component as the list's type
    uint64_t objectOrder;
    uint64_t componentOrder;
  };

  template <class T>
  const std::vector<Entry>& Of(const std::vector<std::unique_ptr<GameObject>>& objects) {
    const size_t slot = ComponentType::Slot<T>();
    if (slot >= lists_.size()) lists_.resize(slot + 1);
    List& list = lists_[slot];
    if (!list.built) Build(list, slot, objects, [](Behaviour* c) -> void* { return c->As<T>(); });
    return list.entries;
  }
  // How many components have joined T's list, counting those found when it was built: a caller
  // that remembers the figure knows whether any came since, without reading the list.
  template <class T>
  uint64_t AdditionsOf(const std::vector<std::unique_ptr<GameObject>>& objects) {
    Of<T>(objects);
    return lists_[ComponentType::Slot<T>()].additions;
  }

  void Add(Behaviour* c);
  // `c` is marked destroyed; Sweep drops it before it is freed.
  void Remove(Behaviour* c);
  void Sweep();

 private:
  using Caster = void* (*)(Behaviour*);
  struct List {
    bool built = false;
    bool needsSweep = false;
    Caster cast = nullptr;
    std::vector<Entry> entries;
    uint64_t additions = 0;
  };
  void Build(List& list, size_t slot, const std::vector<std::unique_ptr<GameObject>>& objects, Caster cast);
  static Entry EntryFor(Behaviour* c, void* as);

  std::vector<List> lists_;        // by ComponentType slot
  std::vector<size_t> builtSlots_;  // the lists kept current
  bool anySweep_ = false;
};

}  // namespace engine
