// Layout checks of the lists in a decoded stream.
#include "engine/serialization/list_layout.h"

#include <string_view>

namespace engine::serialization {

namespace {
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1";

std::optional<int64_t> WholeNumber(const NrbfValue& v) {
  if (v.kind == NrbfValue::Kind::Int) return v.i;
  // Larger unsigned values do not fit int64_t and are refused rather than wrapped to a negative
  // size.
  if (v.kind == NrbfValue::Kind::UInt && v.u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(v.u);
  return std::nullopt;
}
}  // namespace

bool IsListClass(const NrbfObject& object) {
  // Only the start is compared, because the full .NET name goes on with the type argument in
  // brackets.
  return object.kind == NrbfObject::Kind::Class && object.ClassName().starts_with(kListPrefix);
}

std::optional<std::string> ListLayoutDamage(const NrbfGraph& graph, const NrbfObject& list) {
  const NrbfValue* items = list.Member("_items");
  const NrbfValue* size = list.Member("_size");
  if (!items) return "a list without its _items member";
  if (!size) return "a list without its _size member";
  const auto count = WholeNumber(*size);
  if (!count) return "a list whose _size is not a whole number";
  if (*count < 0) return "a list of size " + std::to_string(*count);
  int64_t capacity = 0;
  // With null _items the capacity stays 0, so only a _size of 0 passes.
  if (!items->IsNull()) {
    const NrbfObject* array = graph.Resolve(*items);
    if (!array || array->kind != NrbfObject::Kind::Array) return "a list whose _items is not an array";
    capacity = array->length;
  }
  // Spare capacity is normal, as List grows its array ahead of need: size 3 over 4 passes, size 5
  // over 4 is damage. The length counts null runs in full, so a compressed tail of nulls still
  // counts as capacity.
  if (*count > capacity)
    return "a list of size " + std::to_string(*count) + " over " + std::to_string(capacity) + " items";
  return std::nullopt;
}

std::optional<std::string> FirstDamagedList(const NrbfGraph& graph) {
  for (const NrbfObject& object : graph.Objects()) {
    if (!IsListClass(object)) continue;
    if (auto damage = ListLayoutDamage(graph, object)) return *damage;
  }
  return std::nullopt;
}

}  // namespace engine::serialization
