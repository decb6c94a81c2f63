// ComponentType: what one concrete component class converts to, learnt once per target type, so
// a look-up by type costs an array read instead of a dynamic_cast.
#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

class Behaviour;

class ComponentType {
 public:
  // The record of a component's most-derived class. Main thread only.
  static const ComponentType& Of(const std::type_info& type);

  // A small number per queried type, shared by every engine of the run.
  template <class T>
  static size_t Slot() {
    static const size_t slot = NextSlot();
    return slot;
  }

  // `c` (whose most-derived class this record describes) as a T, or nullptr. The offset between
  // the two subobjects is fixed for one most-derived class, so one dynamic_cast answers for all.
  template <class T>
  T* Cast(Behaviour* c) const {
    const ptrdiff_t off = OffsetTo<T>(c);
    return off == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
  }
  template <class T>
  bool Is(Behaviour* c) const {
    return OffsetTo<T>(c) != kNone;
  }

 private:
  static constexpr ptrdiff_t kUnknown = PTRDIFF_MIN;
  static constexpr ptrdiff_t kNone = PTRDIFF_MIN + 1;
  static size_t NextSlot();

  template <class T>
  ptrdiff_t OffsetTo(Behaviour* c) const {
    const size_t slot = Slot<T>();
    if (slot >= offsets_.size()) offsets_.resize(slot + 1, kUnknown);
    ptrdiff_t& off = offsets_[slot];
    if (off == kUnknown) {
      T* t = dynamic_cast<T*>(c);
      off = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
    }
    return off;
  }

  mutable std::vector<ptrdiff_t> offsets_;
};

}  // namespace engine
