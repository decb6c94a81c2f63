// Value conversions and limits used while binding a graph to records.
#include "engine/serialization/graph_binder.h"

namespace engine::serialization {

namespace {
constexpr int kMaxRecordDepth = 48;
}

GraphBinder::GraphBinder(const NrbfGraph& g, size_t inputBytes) : graph(g), budget_(16 * inputBytes + (1u << 20)) {}

void GraphBinder::Fail(std::string why) {
  if (!failed) error = std::move(why);
  failed = true;
}

bool GraphBinder::Spend(size_t units) {
  if (units > budget_) {
    Fail("the graph is too costly to read");
    return false;
  }
  budget_ -= units;
  return !failed;
}

bool GraphBinder::Enter() {
  if (++depth_ > kMaxRecordDepth) {
    --depth_;
    Fail("records nested too deep");
    return false;
  }
  return true;
}

const NrbfObject* GraphBinder::ClassOf(const NrbfValue& v) const {
  const NrbfObject* o = graph.Resolve(v);
  return o && o->kind == NrbfObject::Kind::Class ? o : nullptr;
}

std::optional<int64_t> GraphBinder::AsInteger(const NrbfValue& v) const {
  switch (v.kind) {
    case NrbfValue::Kind::Bool:
    case NrbfValue::Kind::Int: return v.i;
    case NrbfValue::Kind::UInt:
      if (v.u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<int64_t>(v.u);
    default: break;
  }
  // .NET writes an enum as a value class with one member, "value__".
  const NrbfObject* boxed = ClassOf(v);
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
  if (v.IsNull()) return std::string();
  if (v.kind == NrbfValue::Kind::Text) return v.text;
  const NrbfObject* o = graph.Resolve(v);
  if (!o || o->kind != NrbfObject::Kind::String || !Spend(o->text.size())) return std::nullopt;
  return o->text;
}

}  // namespace engine::serialization
