// Streams whose root is a plain string.
#include "engine/serialization/binary_formatter.h"

namespace engine::serialization {

// Writes a string as a header, one string object under the root id and an end mark, and reads it
// back only if the parsed root is a string.
std::string BinaryFormatter::SerializeString(std::string_view text) {
  NrbfWriter out;
  out.Header(GraphWriter::kRootId);
  out.ObjectString(GraphWriter::kRootId, text);
  out.MessageEnd();
  return out.Take();
}

std::optional<std::string> BinaryFormatter::DeserializeString(std::string_view bytes, std::string* error) {
  auto graph = NrbfReader::Parse(bytes, error);
  if (!graph) return std::nullopt;
  const NrbfObject* root = graph->Root();
  if (root->kind != NrbfObject::Kind::String) {
    if (error) *error = "the root is not a string";
    return std::nullopt;
  }
  // Returns an owning copy, because the graph dies here.
  return std::string(root->text);
}

}  // namespace engine::serialization
