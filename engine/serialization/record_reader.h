// Reading a saved record: members are bound by name, so a missing member keeps its default and an
// unknown one is skipped.
#pragma once
#include "engine/serialization/field_kinds.h"

namespace engine::serialization {

struct BindVisitor {
  GraphBinder& b;
  const NrbfObject& object;
  template <class F>
  void operator()(const char* name, F& field) {
    if (b.failed) return;
    const NrbfValue* v = object.Member(name);
    if (v && b.Spend(1)) FieldKind<F>::Read(b, *v, field);
  }
};

template <SavedRecord R>
void BindRecord(GraphBinder& b, const NrbfObject& object, R& record) {
  if (!b.Enter()) return;
  BindVisitor visitor{b, object};
  record.Describe(visitor);
  b.Leave();
}

}  // namespace engine::serialization
