// Slot table behind ObjectId.
#include "engine/core/object.h"

namespace engine {

// Slots are reused through a free list, and a slot's generation rises when its object leaves, so
// old ids stop matching: once {5, 1} is unregistered, the slot's next object gets {5, 2}.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // index 0 stays unused
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
    // Growth may move the storage, so the pointer that Get reads is refreshed here.
    slotData_ = slots.data();
    slotCount_ = static_cast<uint32_t>(slots.size());
  }
  slots[index].object = object;
  return ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  // Stale or repeated ids stop here, so an index cannot enter the free list twice.
  if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  Slot& slot = slots[id.index];
  slot.object = nullptr;
  // Wrap-around skips 0, which marks an empty id.
  if (++slot.generation == 0) slot.generation = 1;
  FreeList().push_back(id.index);
}

size_t ObjectRegistry::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace engine
