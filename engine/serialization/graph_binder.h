// GraphBinder: the state of binding a decoded graph to records: a work budget so shared or cyclic
// references cannot make a small file expensive, a depth bound, and value conversions.
#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

class GraphBinder {
 public:
  GraphBinder(const NrbfGraph& graph, size_t inputBytes);

  const NrbfGraph& graph;
  bool failed = false;
  std::string error;

  void Fail(std::string why);
  // A part of the stream that is broken but leaves the rest readable (a list with a broken
  // layout): the part reads as empty and the reader is told.
  void Damage(std::string why) { damage.push_back(std::move(why)); }
  std::vector<std::string> damage;
  // Counts work done; false (and failed) once the budget is spent.
  bool Spend(size_t units) {
    if (units > budget_) return Overspent();
    budget_ -= units;
    return !failed;
  }
  // Entering a nested record; false (and failed) when nested too deep, e.g. a cycle.
  bool Enter();
  void Leave() { --depth_; }

  // For each field of a record type, in its order, the index of the stream member of that name in
  // a class layout, or -1; matched once per layout and record type.
  const std::vector<int>* KnownSlots(const ClassMetadata& meta, const void* recordKey) const;
  const std::vector<int>& MatchSlots(const ClassMetadata& meta, const void* recordKey, const char* className,
                                     const std::vector<const char*>& fields);
  // Per class whose members and fields differ: "Class: unknown a, b; missing c".
  std::vector<std::string> mismatches;

  // The class object a value refers to, or null.
  const NrbfObject* ClassOf(const NrbfValue& v) const;
  // An integer of any width; an enum written as a class holding its value counts too.
  std::optional<int64_t> AsInteger(const NrbfValue& v) const {
    if (v.kind == NrbfValue::Kind::Int || v.kind == NrbfValue::Kind::Bool) return v.i;
    return OtherInteger(v);
  }
  std::optional<double> AsNumber(const NrbfValue& v) const;
  std::optional<std::string> AsText(const NrbfValue& v);

 private:
  bool Overspent();
  std::optional<int64_t> OtherInteger(const NrbfValue& v) const;
  struct Slots {
    const ClassMetadata* meta;
    const void* recordKey;
    std::vector<int> slots;
  };
  size_t budget_;
  int depth_ = 0;
  std::deque<Slots> slots_;  // binders of outer records hold references into it
};

}  // namespace engine::serialization
