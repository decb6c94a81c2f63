// BinaryFormatter: a saved record, or a plain string, to and from one MS-NRBF stream in memory.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/record_reader.h"
#include "engine/serialization/record_writer.h"

namespace engine::serialization {

class BinaryFormatter {
 public:
  template <SavedRecord R>
  static std::string Serialize(const R& record) {
    GraphWriter w;
    w.out.Header(GraphWriter::kRootId);
    w.out.Library(GraphWriter::kLibraryId, kGameLibrary);
    WriteRecord(w, GraphWriter::kRootId, record);
    w.Drain();
    w.out.MessageEnd();
    return w.out.Take();
  }

  // Nothing, with the reason in `error`, for a malformed stream or one whose root is of another class.
  // A stream whose classes name other members than the records read by name (a missing member is
  // zero); each class that differs is described in `mismatches`. A stream with a broken part (a
  // list whose layout is damaged) reads without that part when `damage` is given to say what was
  // broken, and not at all otherwise.
  template <SavedRecord R>
  static std::optional<R> Deserialize(std::string_view bytes, std::string* error = nullptr,
                                      std::vector<std::string>* mismatches = nullptr,
                                      std::vector<std::string>* damage = nullptr) {
    auto graph = NrbfReader::Parse(bytes, error);
    if (!graph) return std::nullopt;
    const std::string root = graph->RootClassName();
    if (root != R::kClassName) {
      if (error) *error = "the root is '" + root + "', not '" + R::kClassName + "'";
      return std::nullopt;
    }
    R record{};
    GraphBinder binder(*graph, bytes.size());
    BindRecord(binder, *graph->Root(), record);
    if (binder.failed) {
      if (error) *error = binder.error;
      return std::nullopt;
    }
    if (!binder.damage.empty()) {
      if (!damage) {
        if (error) *error = binder.damage.front();
        return std::nullopt;
      }
      *damage = std::move(binder.damage);
    }
    if (mismatches) *mismatches = std::move(binder.mismatches);
    return record;
  }

  static std::string SerializeString(std::string_view text);
  static std::optional<std::string> DeserializeString(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine::serialization
