// GraphBinder: the state of binding a decoded graph to records: a work budget so shared or cyclic
// references cannot make a small file expensive, a depth bound, and value conversions.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

class GraphBinder {
 public:
  GraphBinder(const NrbfGraph& graph, size_t inputBytes);

  const NrbfGraph& graph;
  bool failed = false;
  std::string error;

  void Fail(std::string why);
  // Counts work done; false (and failed) once the budget is spent.
  bool Spend(size_t units);
  // Entering a nested record; false (and failed) when nested too deep, e.g. a cycle.
  bool Enter();
  void Leave() { --depth_; }

  // The class object a value refers to, or null.
  const NrbfObject* ClassOf(const NrbfValue& v) const;
  // An integer of any width; an enum written as a class holding its value counts too.
  std::optional<int64_t> AsInteger(const NrbfValue& v) const;
  std::optional<double> AsNumber(const NrbfValue& v) const;
  std::optional<std::string> AsText(const NrbfValue& v);

 private:
  size_t budget_;
  int depth_ = 0;
};

}  // namespace engine::serialization
