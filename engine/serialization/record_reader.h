// Reading a saved record: each field takes the stream's member of its name, matched once per class
// layout, so a member the stream lacks reads as zero (as .NET reads it) and an unknown one is skipped.
#pragma once
#include <vector>

#include "engine/serialization/field_kinds.h"

namespace engine::serialization {

template <class T>
void ZeroField(T& field);

struct ZeroVisitor {
  template <class F>
  void operator()(const char*, F& field) {
    ZeroField(field);
  }
};

// 0, false, empty; a nested record has every field zeroed, a rotation all four components.
template <class T>
void ZeroField(T& field) {
  if constexpr (SavedRecord<T>) {
    ZeroVisitor zero;
    field.Describe(zero);
  } else if constexpr (std::is_same_v<T, Quat>) {
    field.x = field.y = field.z = field.w = 0;
  } else if constexpr (std::is_same_v<T, Vec3>) {
    field = Vec3(0, 0, 0);
  } else {
    field = T{};
  }
}

struct NameVisitor {
  std::vector<const char*> names;
  template <class F>
  void operator()(const char* name, const F&) {
    names.push_back(name);
  }
};

// One address per record type, to key the binder's cache of member slots.
template <class R>
inline const char kRecordKey = 0;

template <SavedRecord R>
const std::vector<int>& MemberSlots(GraphBinder& b, const ClassMetadata& meta) {
  if (const auto* known = b.KnownSlots(meta, &kRecordKey<R>)) return *known;
  NameVisitor names;
  R{}.Describe(names);
  return b.MatchSlots(meta, &kRecordKey<R>, R::kClassName, names.names);
}

struct BindVisitor {
  GraphBinder& b;
  const NrbfObject& object;
  const std::vector<int>& slots;
  size_t next = 0;
  template <class F>
  void operator()(const char*, F& field) {
    const int slot = slots[next++];
    if (b.failed) return;
    if (slot < 0) {
      ZeroField(field);
    } else if (b.Spend(1)) {
      FieldKind<F>::Read(b, object.values[slot], field);
    }
  }
};

template <SavedRecord R>
void BindRecord(GraphBinder& b, const NrbfObject& object, R& record) {
  if (!object.meta || !b.Enter()) return;
  BindVisitor visitor{b, object, MemberSlots<R>(b, *object.meta)};
  record.Describe(visitor);
  b.Leave();
}

}  // namespace engine::serialization
