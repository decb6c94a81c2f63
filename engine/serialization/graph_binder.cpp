// Value conversions and limits used while binding a graph to records.
#include "engine/serialization/graph_binder.h"

namespace engine::serialization {

namespace {
// Forty-eight nested records are accepted; the 49th Enter fails. A reference cycle, which would
// otherwise recurse without end, stops here.
constexpr int kMaxRecordDepth = 48;
}

// The budget grows with the input but has a floor, so short streams can still be read: 1,000 bytes
// give 16,000 + 1,048,576 = 1,064,576 units.
GraphBinder::GraphBinder(const NrbfGraph& g, size_t inputBytes) : graph(g), budget_(16 * inputBytes + (1u << 20)) {}

void GraphBinder::Fail(std::string why) {
  if (!failed) error = std::move(why);
  failed = true;
}

bool GraphBinder::Overspent() {
  Fail("the graph is too costly to read");
  return false;
}

bool GraphBinder::Enter() {
  if (++depth_ > kMaxRecordDepth) {
    // A refused Enter takes its count back, so Leave must be called only after an Enter that
    // returned true.
    --depth_;
    Fail("records nested too deep");
    return false;
  }
  return true;
}

const std::vector<int>* GraphBinder::KnownSlots(const ClassMetadata& meta, const void* recordKey) const {
  for (const Slots& s : slots_)
    if (s.meta == &meta && s.recordKey == recordKey) return &s.slots;
  return nullptr;
}

// Does not look for an earlier match itself, so call KnownSlots first; otherwise the same layout
// is stored and its mismatch reported again. For members {b, x} and fields {a, b} the slots are
// {-1, 0}, with x unknown and a missing.
const std::vector<int>& GraphBinder::MatchSlots(const ClassMetadata& meta, const void* recordKey, const char* className,
                                                const std::vector<const char*>& fields) {
  std::vector<int> slots;
  std::vector<bool> used(meta.members.size(), false);
  std::string missing;
  for (const char* field : fields) {
    int slot = -1;
    for (size_t i = 0; i < meta.members.size(); ++i) {
      if (meta.members[i] == field) {
        slot = static_cast<int>(i);
        used[i] = true;
        break;
      }
    }
    if (slot < 0) missing += (missing.empty() ? "" : ", ") + std::string(field);
    slots.push_back(slot);
  }
  std::string unknown;
  for (size_t i = 0; i < meta.members.size(); ++i)
    if (!used[i]) unknown += (unknown.empty() ? "" : ", ") + meta.members[i];
  if (!missing.empty() || !unknown.empty()) {
    std::string line = className;
    line += ":";
    if (!unknown.empty()) line += " unknown " + unknown + (missing.empty() ? "" : ";");
    if (!missing.empty()) line += " missing " + missing;
    mismatches.push_back(std::move(line));
  }
  slots_.push_back({&meta, recordKey, std::move(slots)});
  return slots_.back().slots;
}

const NrbfObject* GraphBinder::ClassOf(const NrbfValue& v) const {
  const NrbfObject* o = graph.Resolve(v);
  return o && o->kind == NrbfObject::Kind::Class ? o : nullptr;
}

std::optional<int64_t> GraphBinder::OtherInteger(const NrbfValue& v) const {
  switch (v.kind) {
    case NrbfValue::Kind::Bool:
    case NrbfValue::Kind::Int: return v.i;
    case NrbfValue::Kind::UInt:
      // Above INT64_MAX the cast would turn negative, so such a value counts as no integer.
      if (v.u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<int64_t>(v.u);
    default: break;
  }
  // .NET writes an enum as a value class with one member, "value__".
  const NrbfObject* boxed = ClassOf(v);
  // Refusing a Ref inside the box keeps the recursion to one step, even when an object's only
  // member points back to itself.
  if (boxed && boxed->values.size() == 1 && boxed->values[0].kind != NrbfValue::Kind::Ref) {
    return AsInteger(boxed->values[0]);
  }
  return std::nullopt;
}

std::optional<double> GraphBinder::AsNumber(const NrbfValue& v) const {
  if (v.kind == NrbfValue::Kind::Single) return v.f;
  if (v.kind == NrbfValue::Kind::Double) return v.d;
  if (auto i = AsInteger(v)) return static_cast<double>(*i);
  return std::nullopt;
}

std::optional<std::string> GraphBinder::AsText(const NrbfValue& v) {
  // Null reads as empty text, while nullopt means the value is no text or the budget ran out.
  if (v.IsNull()) return std::string();
  if (v.kind == NrbfValue::Kind::Text) return std::string(v.text);
  const NrbfObject* o = graph.Resolve(v);
  // Charged on each conversion, because many references can share one long string.
  if (!o || o->kind != NrbfObject::Kind::String || !Spend(o->text.size())) return std::nullopt;
  return std::string(o->text);
}

}  // namespace engine::serialization
