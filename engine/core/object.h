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
  static Object* Get(ObjectId id);
  static size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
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
