// Ref<T>: a handle to an object that may be destroyed; it reads as empty once the target is gone.
#pragma once
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}), target_(target) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return target_ && ObjectRegistry::Get(id_) ? target_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  // Against a live object only the pointers are compared; the registry is asked on a match. The
  // pointer is taken at its own type, so no compiler finds the built-in pointer comparison
  // (through operator T*) an equally good match.
  template <class U>
    requires std::is_convertible_v<U*, const T*>
  bool operator==(U* other) const {
    return other ? target_ == other && ObjectRegistry::Get(id_) : !get();
  }
  bool operator==(std::nullptr_t) const { return !get(); }
  void reset() { *this = Ref(); }

 private:
  ObjectId id_;
  T* target_ = nullptr;
};

}  // namespace engine
