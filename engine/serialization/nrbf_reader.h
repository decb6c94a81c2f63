// NrbfReader: decodes any MS-NRBF stream into an NrbfGraph, refusing malformed input without ever
// reading past the end, looping or allocating more than the input can justify.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

class NrbfReader {
 public:
  // The decoded graph, or nothing with the reason in `error` (truncation, an unknown record, a
  // reference to an object the stream never holds, ...).
  static std::optional<NrbfGraph> Parse(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine::serialization
