// ReadUntrusted: what the fuzz target and the corpus test feed every input through: the sample
// records and every record the game saves.
#pragma once
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/sample_records.h"
#include "support/saved_records.h"

namespace sample {

// The samples first, then every record the game saves.
using Readable =
    decltype(std::tuple_cat(std::declval<std::tuple<Everything>>(), std::declval<testing_support::SavedRecords>()));

template <class... R>
bool ReadsAsAnyOf(std::string_view bytes, std::tuple<R...>*) {
  using engine::serialization::BinaryFormatter;
  // Every type is tried (no short cut), so each input exercises every record's binding.
  return ((BinaryFormatter::Deserialize<R>(bytes).has_value() ? 1 : 0) | ...) != 0;
}

// True when the bytes read as one of the records or as a plain string.
inline bool ReadUntrusted(std::string_view bytes) {
  using engine::serialization::BinaryFormatter;
  const bool graph = engine::serialization::NrbfReader::Parse(bytes).has_value();
  const bool asRecord = ReadsAsAnyOf(bytes, static_cast<Readable*>(nullptr));
  const bool record = BinaryFormatter::DeserializeString(bytes).has_value() || asRecord;
  return graph && record;
}

}  // namespace sample
