// NrbfGraph: the objects of one decoded MS-NRBF stream, keyed by object id, before they are bound to records.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialization/nrbf_format.h"

namespace engine::serialization {

// One member or array element. Nested and referenced objects are Refs into the graph.
struct NrbfValue {
  enum class Kind : uint8_t { Null, NullRun, Bool, Int, UInt, Single, Double, Text, Ref };
  Kind kind = Kind::Null;
  int64_t i = 0;   // Bool (0/1), Int, Ref (object id), NullRun (count)
  uint64_t u = 0;  // UInt
  float f = 0;     // Single, kept as its own bits
  double d = 0;    // Double
  std::string text{};  // Char and Decimal

  bool IsNull() const { return kind == Kind::Null || kind == Kind::NullRun; }
};

struct ClassMetadata {
  std::string name;
  std::vector<std::string> members;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  std::shared_ptr<const ClassMetadata> meta{};  // classes
  std::vector<NrbfValue> values{};            // class members in order, or array elements
  int64_t length = 0;                         // arrays: elements, counting null runs
  std::string text{};                         // strings

  const std::string& ClassName() const;
  // The value of a class member, or null when the class has no member of that name.
  const NrbfValue* Member(std::string_view name) const;
};

class NrbfGraph {
 public:
  int32_t rootId = 0;
  std::unordered_map<int32_t, NrbfObject> objects;
  std::unordered_map<int32_t, std::string> libraries;

  const NrbfObject* Find(int32_t id) const;
  const NrbfObject* Resolve(const NrbfValue& v) const {
    return v.kind == NrbfValue::Kind::Ref ? Find(static_cast<int32_t>(v.i)) : nullptr;
  }
  const NrbfObject* Root() const { return Find(rootId); }
  // The root object's class name; empty when the root is not a class.
  std::string RootClassName() const;
};

}  // namespace engine::serialization
