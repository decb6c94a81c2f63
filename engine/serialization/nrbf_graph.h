// NrbfGraph: the objects of one decoded MS-NRBF stream, flat and indexed by object id, before they
// are bound to records. Texts are views into the graph's own copy of the stream.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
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
  union {
    int64_t i = 0;  // Bool (0/1), Int, Ref (object id), NullRun (count)
    uint64_t u;     // UInt
    float f;        // Single, kept as its own bits
    double d;       // Double
  };
  std::string_view text{};  // Char and Decimal

  bool IsNull() const { return kind == Kind::Null || kind == Kind::NullRun; }
};

struct ClassMetadata {
  std::string name;
  std::vector<std::string> members;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  const ClassMetadata* meta = nullptr;  // classes
  std::span<const NrbfValue> values{};  // class members in order, or array elements
  int64_t length = 0;                   // arrays: elements, counting null runs
  std::string_view text{};              // strings

  const std::string& ClassName() const;
  // The value of a class member, or null when the class has no member of that name.
  const NrbfValue* Member(std::string_view name) const;
};

class NrbfGraph {
 public:
  NrbfGraph() = default;
  NrbfGraph(NrbfGraph&&) = default;
  NrbfGraph& operator=(NrbfGraph&&) = default;
  NrbfGraph(const NrbfGraph&) = delete;  // its views point into its own buffers
  NrbfGraph& operator=(const NrbfGraph&) = delete;

  int32_t rootId = 0;
  std::unordered_map<int32_t, std::string> libraries;

  const NrbfObject* Find(int32_t id) const;
  const NrbfObject* Resolve(const NrbfValue& v) const {
    return v.kind == NrbfValue::Kind::Ref ? Find(static_cast<int32_t>(v.i)) : nullptr;
  }
  const NrbfObject* Root() const { return Find(rootId); }
  // The root object's class name; empty when the root is not a class.
  std::string RootClassName() const;
  size_t ObjectCount() const { return objects_.size(); }
  std::span<const NrbfObject> Objects() const { return objects_; }
  bool AllReferencesResolve() const;

 private:
  friend class NrbfGraphBuilder;
  std::unique_ptr<std::string> input_ = std::make_unique<std::string>();
  std::vector<NrbfObject> objects_;
  std::vector<NrbfValue> values_;                        // every object's values, end to end
  std::deque<ClassMetadata> classes_;                    // stable addresses for the objects' meta
  std::vector<uint32_t> byId_, byNegativeId_;            // object index + 1 by id, for compact ids
  std::unordered_map<int32_t, uint32_t> bySparseId_;     // and for ids far out of that range
};

// Filled by the reader: objects are added with their values, then Finish fixes the views.
class NrbfGraphBuilder {
 public:
  explicit NrbfGraphBuilder(std::string_view bytes);
  // The stream as the graph holds it; texts must be views into it.
  std::string_view input() const { return *graph_.input_; }
  const ClassMetadata* AddClass(ClassMetadata meta);
  // Adds an object with its values; false when the id is taken.
  bool Add(int32_t id, NrbfObject object, std::span<const NrbfValue> values);
  NrbfGraph Finish();

 private:
  struct Pending {
    size_t first, count;
  };
  NrbfGraph graph_;
  std::vector<Pending> ranges_;
  size_t idLimit_;
};

}  // namespace engine::serialization
