// Keeping the per-type lists of components current.
#include "engine/core/component_index.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace engine {

namespace {

bool Before(const ComponentIndex::Entry& a, const ComponentIndex::Entry& b) {
  return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.componentOrder < b.componentOrder;
}

}  // namespace

ComponentIndex::Entry ComponentIndex::EntryFor(Behaviour* c, void* as) {
  return {c, as, c->gameObject()->creationOrder(), c->componentOrder()};
}

void ComponentIndex::Build(List& list, size_t slot, const std::vector<std::unique_ptr<GameObject>>& objects,
                           Caster cast) {
  list.built = true;
  list.cast = cast;
  builtSlots_.push_back(slot);
  // Components already destroyed (their objects are freed at the end of this frame) stay out: the
  // next sweep only visits the lists they were in when they were destroyed.
  for (const auto& o : objects)
    for (const auto& c : o->components())
      if (void* as = c->destroyed() ? nullptr : cast(c.get())) list.entries.push_back(EntryFor(c.get(), as));
  list.additions = list.entries.size();
}

void ComponentIndex::Add(Behaviour* c) {
  for (size_t slot : builtSlots_) {
    List& list = lists_[slot];
    void* as = list.cast(c);
    if (!as) continue;
    const Entry entry = EntryFor(c, as);
    ++list.additions;
    // Usually the newest object: the end. A component added to an older object goes in its place.
    if (list.entries.empty() || Before(list.entries.back(), entry))
      list.entries.push_back(entry);
    else
      list.entries.insert(std::upper_bound(list.entries.begin(), list.entries.end(), entry, Before), entry);
  }
}

void ComponentIndex::Remove(Behaviour* c) {
  for (size_t slot : builtSlots_) {
    List& list = lists_[slot];
    if (!list.needsSweep && list.cast(c)) {
      list.needsSweep = true;
      anySweep_ = true;
    }
  }
}

void ComponentIndex::Sweep() {
  if (!anySweep_) return;
  anySweep_ = false;
  for (size_t slot : builtSlots_) {
    List& list = lists_[slot];
    if (!list.needsSweep) continue;
    list.needsSweep = false;
    std::erase_if(list.entries, [](const Entry& e) { return e.component->destroyed(); });
  }
}

}  // namespace engine
