// FieldKind<T>: how each kind of saved field is typed, written and read in an MS-NRBF graph.
// Records are written by reference, vectors and rotations inline through their surrogates, and
// lists in the layout .NET writes for System.Collections.Generic.List`1 (_items, _size, _version).
#pragma once
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/serialization/graph_binder.h"
#include "engine/serialization/graph_writer.h"
#include "engine/serialization/list_layout.h"
#include "engine/serialization/quaternion_surrogate.h"
#include "engine/serialization/vector3_surrogate.h"

namespace engine::serialization {

// A saved record: a struct naming its class and describing its fields through Describe(visitor).
template <class T>
concept SavedRecord = requires {
  { T::kClassName } -> std::convertible_to<const char*>;
};

// Member, Write and Read serve a field on its own; QualifiedName, Items and WriteItems serve the
// type as a list element. The vector kind has only the first three, so a list of lists does not
// compile. The template has no general definition, so an unsupported field type also stops the
// build.
template <class T>
struct FieldKind;

// Defined in record_writer.h and record_reader.h.
template <SavedRecord R>
void WriteRecord(GraphWriter& w, int32_t id, const R& record);
template <SavedRecord R>
void BindRecord(GraphBinder& b, const NrbfObject& object, R& record);

inline std::string GameTypeName(const std::string& className) { return className + ", " + kGameLibrary; }
inline std::string SystemTypeName(const std::string& className) { return className + ", " + kSystemLibrary; }

// Uses the library id that BinaryFormatter::Serialize declares ahead of the root record; the two
// must stay the same.
inline MemberType GameClass(std::string className) {
  return {.binaryType = BinaryType::Class, .className = std::move(className), .libraryId = GraphWriter::kLibraryId};
}

template <class T, PrimitiveType P>
struct PrimitiveKind {
  static MemberType Member() { return {.binaryType = BinaryType::Primitive, .primitive = P}; }
  static MemberType Items() { return {.binaryType = BinaryType::PrimitiveArray, .primitive = P}; }
  // The values follow the array header with no record around each, so what FieldKind<T>::Write
  // emits must have exactly the width of P.
  static void WriteItems(GraphWriter& w, int32_t id, const std::vector<T>& list) {
    w.out.PrimitiveArray(id, static_cast<int32_t>(list.size()), P);
    for (const T& v : list) FieldKind<T>::Write(w, v);
  }
};

// A value that is no integer, or does not fit T, leaves `out` as it was instead of being cut down:
// 3000000000 read into an int32_t keeps the earlier number.
template <class T>
void ReadInteger(GraphBinder& b, const NrbfValue& v, T& out) {
  const auto i = b.AsInteger(v);
  if (i && *i >= std::numeric_limits<T>::min() && *i <= std::numeric_limits<T>::max()) out = static_cast<T>(*i);
}

template <>
struct FieldKind<int32_t> : PrimitiveKind<int32_t, PrimitiveType::Int32> {
  static std::string QualifiedName() { return SystemTypeName("System.Int32"); }
  static void Write(GraphWriter& w, int32_t v) { w.out.Int32(v); }
  static void Read(GraphBinder& b, const NrbfValue& v, int32_t& out) { ReadInteger(b, v, out); }
};

template <>
struct FieldKind<int64_t> : PrimitiveKind<int64_t, PrimitiveType::Int64> {
  static std::string QualifiedName() { return SystemTypeName("System.Int64"); }
  static void Write(GraphWriter& w, int64_t v) { w.out.Int64(v); }
  static void Read(GraphBinder& b, const NrbfValue& v, int64_t& out) { ReadInteger(b, v, out); }
};

template <>
struct FieldKind<bool> : PrimitiveKind<bool, PrimitiveType::Boolean> {
  static std::string QualifiedName() { return SystemTypeName("System.Boolean"); }
  static void Write(GraphWriter& w, bool v) { w.out.Boolean(v); }
  static void Read(GraphBinder& b, const NrbfValue& v, bool& out) {
    // Any non-zero integer reads as true.
    if (auto i = b.AsInteger(v)) out = *i != 0;
  }
};

template <>
struct FieldKind<float> : PrimitiveKind<float, PrimitiveType::Single> {
  static std::string QualifiedName() { return SystemTypeName("System.Single"); }
  static void Write(GraphWriter& w, float v) { w.out.Single(v); }
  static void Read(GraphBinder& b, const NrbfValue& v, float& out) {
    if (v.kind == NrbfValue::Kind::Single) {
      out = v.f;  // bit for bit
    } else if (auto d = b.AsNumber(v)) {
      // Other numeric kinds are rounded to float, so 16777217 becomes 16777216.
      out = static_cast<float>(*d);
    }
  }
};

template <>
struct FieldKind<double> : PrimitiveKind<double, PrimitiveType::Double> {
  static std::string QualifiedName() { return SystemTypeName("System.Double"); }
  static void Write(GraphWriter& w, double v) { w.out.Double(v); }
  static void Read(GraphBinder& b, const NrbfValue& v, double& out) {
    if (auto d = b.AsNumber(v)) out = *d;
  }
};

// Enums are written as their 32-bit value; the class form .NET writes for them reads too.
template <class E>
  requires std::is_enum_v<E>
struct FieldKind<E> : PrimitiveKind<E, PrimitiveType::Int32> {
  static std::string QualifiedName() { return FieldKind<int32_t>::QualifiedName(); }
  // Enumerators must fit in 32 bits, whatever the enum's underlying type.
  static void Write(GraphWriter& w, E v) { w.out.Int32(static_cast<int32_t>(v)); }
  static void Read(GraphBinder& b, const NrbfValue& v, E& out) {
    // Starts from the current value, so a failed read hands the same enumerator back.
    auto i = static_cast<int32_t>(out);
    FieldKind<int32_t>::Read(b, v, i);
    out = static_cast<E>(i);
  }
};

template <>
struct FieldKind<std::string> {
  static std::string QualifiedName() { return SystemTypeName("System.String"); }
  static MemberType Member() { return {.binaryType = BinaryType::String}; }
  static MemberType Items() { return {.binaryType = BinaryType::StringArray}; }
  // Each string is written in place under a fresh id, even when the same text was written before.
  static void Write(GraphWriter& w, const std::string& s) { w.out.ObjectString(w.NewId(), s); }
  static void WriteItems(GraphWriter& w, int32_t id, const std::vector<std::string>& list) {
    w.out.StringArray(id, static_cast<int32_t>(list.size()));
    for (const auto& s : list) Write(w, s);
  }
  static void Read(GraphBinder& b, const NrbfValue& v, std::string& out) {
    if (auto text = b.AsText(v)) out = std::move(*text);
  }
};

// Nested records: written by reference, after the record that holds them.
template <SavedRecord R>
struct FieldKind<R> {
  static std::string QualifiedName() { return GameTypeName(R::kClassName); }
  static MemberType Member() { return GameClass(R::kClassName); }
  static MemberType Items() { return GameClass(std::string(R::kClassName) + "[]"); }
  // Only the reference goes out here; the body waits until the writer is drained. The task holds
  // the record by reference, so the record must stay alive and must not move until then.
  static void Write(GraphWriter& w, const R& record) {
    const int32_t id = w.NewId();
    w.out.Reference(id);
    w.Defer([&w, id, &record] { WriteRecord(w, id, record); });
  }
  static void WriteItems(GraphWriter& w, int32_t id, const std::vector<R>& list) {
    w.out.ClassArray(id, static_cast<int32_t>(list.size()), R::kClassName, GraphWriter::kLibraryId);
    for (const R& record : list) Write(w, record);
  }
  // A value that does not resolve to a class object leaves `out` untouched.
  static void Read(GraphBinder& b, const NrbfValue& v, R& out) {
    if (const NrbfObject* o = b.ClassOf(v)) BindRecord(b, *o, out);
  }
};

// Values with a surrogate: written inline as value classes, as .NET writes structs.
template <class S>
struct SurrogateKind {
  using T = typename S::Value;
  static std::string QualifiedName() { return GameTypeName(S::kClassName); }
  static MemberType Member() { return GameClass(S::kClassName); }
  static MemberType Items() { return GameClass(std::string(S::kClassName) + "[]"); }
  // S::From makes a temporary that dies with this statement, so the body is written at once; a
  // deferred task, as nested records use, would be left with a dangling reference.
  static void Write(GraphWriter& w, const T& v) { WriteRecord(w, w.NewValueId(), S::From(v)); }
  static void WriteItems(GraphWriter& w, int32_t id, const std::vector<T>& list) {
    w.out.ClassArray(id, static_cast<int32_t>(list.size()), S::kClassName, GraphWriter::kLibraryId);
    for (const T& v : list) Write(w, v);
  }
  static void Read(GraphBinder& b, const NrbfValue& v, T& out) {
    const NrbfObject* o = b.ClassOf(v);
    if (!o) return;
    // Starts from the current value, so whatever BindRecord leaves alone survives the trip through
    // the surrogate.
    S s = S::From(out);
    BindRecord(b, *o, s);
    out = s.To();
  }
};

template <>
struct FieldKind<Vec3> : SurrogateKind<Vector3Surrogate> {};
template <>
struct FieldKind<Quat> : SurrogateKind<QuaternionSurrogate> {};

// A record shared with live objects (so its address never moves while the list grows): saved
// exactly as the record itself; a null pointer is written as null and read back as a new record.
template <SavedRecord R>
struct FieldKind<std::shared_ptr<R>> {
  // The type names are those of the plain record, so a list of pointers and a list of records have
  // the same class name in the stream.
  static std::string QualifiedName() { return FieldKind<R>::QualifiedName(); }
  static MemberType Member() { return FieldKind<R>::Member(); }
  static MemberType Items() { return FieldKind<R>::Items(); }
  // Two pointers to one record are written as two bodies with their own ids, so they read back as
  // separate records.
  static void Write(GraphWriter& w, const std::shared_ptr<R>& record) {
    if (record)
      FieldKind<R>::Write(w, *record);
    else
      w.out.Null();
  }
  static void WriteItems(GraphWriter& w, int32_t id, const std::vector<std::shared_ptr<R>>& list) {
    w.out.ClassArray(id, static_cast<int32_t>(list.size()), R::kClassName, GraphWriter::kLibraryId);
    for (const auto& record : list) Write(w, record);
  }
  static void Read(GraphBinder& b, const NrbfValue& v, std::shared_ptr<R>& out) {
    // An existing record is filled in place, so its other holders see the loaded values. Null list
    // elements do not get this far: BindElements drops them.
    if (!out) out = std::make_shared<R>();
    FieldKind<R>::Read(b, v, *out);
  }
};

template <class E>
struct FieldKind<std::vector<E>> {
  // The name doubles as the key under which WriteList remembers a class, so it must differ for
  // each element type. For int32_t it starts with System.Collections.Generic.List`1[[System.Int32,
  // followed by the system library.
  static std::string ClassName() { return "System.Collections.Generic.List`1[[" + FieldKind<E>::QualifiedName() + "]]"; }
  static MemberType Member() { return {.binaryType = BinaryType::SystemClass, .className = ClassName()}; }

  // The list is held by reference until the writer is drained, so it must not be changed or
  // destroyed before that.
  static void Write(GraphWriter& w, const std::vector<E>& list) {
    const int32_t id = w.NewId();
    w.out.Reference(id);
    w.Defer([&w, id, &list] { WriteList(w, id, list); });
  }

  // A list becomes two objects: the List with its three members, and a separate array holding the
  // elements. This already runs as a deferred task and defers the array in turn, so draining has
  // to pick up tasks added along the way.
  static void WriteList(GraphWriter& w, int32_t id, const std::vector<E>& list) {
    const std::string name = ClassName();
    // The first list of a class carries the full layout and later ones only point to it: if the
    // first has id 5, the next is written with its own id and a reference to 5.
    if (auto meta = w.KnownClass(name)) {
      w.out.ClassWithId(id, *meta);
    } else {
      const MemberType int32 = FieldKind<int32_t>::Member();
      // Member values carry no names, so this order must match the order of the three writes
      // below.
      const MemberInfo members[] = {{"_items", FieldKind<E>::Items()}, {"_size", int32}, {"_version", int32}};
      w.out.ClassWithTypes(id, name, members, 0);
      w.RememberClass(name, id);
    }
    const int32_t itemsId = w.NewId();
    w.out.Reference(itemsId);
    w.out.Int32(static_cast<int32_t>(list.size()));
    w.out.Int32(0);  // _version: the list's change count, meaningless once saved
    w.Defer([&w, itemsId, &list] { FieldKind<E>::WriteItems(w, itemsId, list); });
  }

  // A null list reads as empty; an array in place of a list reads whole. A list whose layout is
  // broken reads as empty too, but is told as damage, so the file is never taken for an empty list.
  static void Read(GraphBinder& b, const NrbfValue& v, std::vector<E>& out) {
    out.clear();
    const NrbfObject* items = b.graph.Resolve(v);
    if (!items) return;
    // Stands when the value is a bare array; for a List object, _size replaces it.
    int64_t size = items->length;
    if (items->kind == NrbfObject::Kind::Class) {
      if (auto damage = ListLayoutDamage(b.graph, *items)) {
        b.Damage(std::move(*damage));
        return;
      }
      // The layout check has to come first, because both members are dereferenced here without a
      // null test.
      size = b.AsInteger(*items->Member("_size")).value_or(0);
      items = b.graph.Resolve(*items->Member("_items"));
      if (!items) return;
    }
    if (items->kind != NrbfObject::Kind::Array) return;
    // A .NET list's array may have spare room at its end: _size 3 with an array of 4 reads three
    // positions. Clamping keeps the count between 0 and the array's length.
    BindElements(b, *items, std::clamp<int64_t>(size, 0, items->length), out);
  }

  // Null elements are dropped: a vector holds none.
  static void BindElements(GraphBinder& b, const NrbfObject& array, int64_t size, std::vector<E>& out) {
    int64_t index = 0;
    // A run of nulls is one stored value but many positions, so the reservation is bounded by the
    // values really held, not by the claimed size.
    out.reserve(static_cast<size_t>(std::min<int64_t>(size, static_cast<int64_t>(array.values.size()))));
    for (const NrbfValue& element : array.values) {
      // Every stored value is charged to the binder, and once Spend refuses, the list ends with
      // what it has so far.
      if (index >= size || !b.Spend(1)) return;
      // Counts positions in the array, not elements kept. With size 5, the values A, a run of 3
      // nulls and B cover positions 0, 1 to 3 and 4, so the result is A, B; with size 4, B is left
      // out.
      index += element.kind == NrbfValue::Kind::NullRun ? element.i : 1;
      if (element.IsNull()) continue;
      // A non-null element that cannot be read still takes its place, with a default value.
      E value{};
      FieldKind<E>::Read(b, element, value);
      out.push_back(std::move(value));
    }
  }
};

}  // namespace engine::serialization
