// ReadUntrusted: what the fuzz target and the corpus test feed every input through.
#pragma once
#include <string_view>

#include "engine/serialization/binary_formatter.h"
#include "engine/serialization/nrbf_reader.h"
#include "engine/serialization/sample_records.h"

namespace sample {

// True when the bytes read as one of the sample records or as a plain string.
inline bool ReadUntrusted(std::string_view bytes) {
  using engine::serialization::BinaryFormatter;
  const bool graph = engine::serialization::NrbfReader::Parse(bytes).has_value();
  const bool record = BinaryFormatter::Deserialize<Everything>(bytes).has_value() ||
                      BinaryFormatter::Deserialize<PurchasedItemsData>(bytes).has_value() ||
                      BinaryFormatter::DeserializeString(bytes).has_value();
  return graph && record;
}

}  // namespace sample
