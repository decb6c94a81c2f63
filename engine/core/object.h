// Identity of engine objects: generational ids that still answer "gone" after the object is freed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  explicit operator bool() const { return generation != 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object;

// Slot table of every live engine object. Main thread only.
class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  // Inline: every Ref dereference asks it. Slot 0 stays empty, so index 0 answers null.
  static Object* Get(ObjectId id) {
    if (id.index >= slotCount_) return nullptr;
    const Slot& slot = slotData_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
  // The table's storage as Get reads it, refreshed whenever the table grows. Plain values, set
  // before any constructor runs, so objects made during static initialisation are safe.
  static inline const Slot* slotData_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

// Base of game objects and components.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  virtual ~Object() { ObjectRegistry::Unregister(id_); }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

}  // namespace engine
