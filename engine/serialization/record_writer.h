// Writing a saved record: its Describe lists the members once for the class record's member types
// and once more for their values.
#pragma once
#include <vector>

#include "engine/serialization/field_kinds.h"

namespace engine::serialization {

struct SchemaVisitor {
  std::vector<MemberInfo> members;
  template <class F>
  void operator()(const char* name, const F&) {
    members.push_back({name, FieldKind<F>::Member()});
  }
};

struct ValueVisitor {
  GraphWriter& w;
  template <class F>
  void operator()(const char*, const F& field) {
    FieldKind<F>::Write(w, field);
  }
};

template <SavedRecord R>
void WriteRecord(GraphWriter& w, int32_t id, const R& record) {
  // Describe serves reading too, so it is not const; these visitors only read the fields.
  R& r = const_cast<R&>(record);
  if (auto meta = w.KnownClass(R::kClassName)) {
    w.out.ClassWithId(id, *meta);
  } else {
    SchemaVisitor schema;
    r.Describe(schema);
    w.out.ClassWithTypes(id, R::kClassName, schema.members, GraphWriter::kLibraryId);
    w.RememberClass(R::kClassName, id);
  }
  ValueVisitor values{w};
  r.Describe(values);
}

}  // namespace engine::serialization
