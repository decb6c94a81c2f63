// Lookups in a decoded MS-NRBF object graph, and its construction.
#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

const std::string& NrbfObject::ClassName() const {
  // Gives objects without metadata, such as arrays and strings, a name whose reference outlives
  // the call.
  static const std::string none;
  return meta ? meta->name : none;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
  if (!meta) return nullptr;
  for (size_t i = 0; i < meta->members.size() && i < values.size(); ++i) {
    if (meta->members[i] == name) return &values[i];
  }
  return nullptr;
}

const NrbfObject* NrbfGraph::Find(int32_t id) const {
  // Slots hold the object index plus one, so 0, the fill value of the tables, means no object.
  uint32_t slot = 0;
  if (id >= 0 && static_cast<size_t>(id) < byId_.size()) {
    slot = byId_[id];
  } else if (id < 0 && static_cast<size_t>(-(int64_t)id) < byNegativeId_.size()) {
    // Widened before negating, since -INT32_MIN does not fit in 32 bits.
    slot = byNegativeId_[-(int64_t)id];
  } else if (auto it = bySparseId_.find(id); it != bySparseId_.end()) {
    slot = it->second;
  }
  return slot ? &objects_[slot - 1] : nullptr;
}

std::string NrbfGraph::RootClassName() const {
  const NrbfObject* root = Root();
  return root && root->kind == NrbfObject::Kind::Class ? root->ClassName() : std::string();
}

bool NrbfGraph::AllReferencesResolve() const {
  for (const NrbfValue& v : values_)
    if (v.kind == NrbfValue::Kind::Ref && !Find(static_cast<int32_t>(v.i))) return false;
  return true;
}

NrbfGraphBuilder::NrbfGraphBuilder(std::string_view bytes)
    // Every object takes at least five bytes, so streams of any real writer number their objects
    // within this range; ids beyond it go to the sparse map instead of growing the tables.
    : idLimit_(bytes.size() / 4 + 64) {
  // Texts view this heap string, so they stay valid when the graph is moved.
  graph_.input_->assign(bytes);
  graph_.objects_.reserve(bytes.size() / 16);
  graph_.values_.reserve(bytes.size() / 4);
}

const ClassMetadata* NrbfGraphBuilder::AddClass(ClassMetadata meta) {
  return &graph_.classes_.emplace_back(std::move(meta));
}

// Copies the values, so the caller may reuse their storage at once. The object's own values span
// stays unset until Finish; only the range is noted here, as values_ may move while it grows.
bool NrbfGraphBuilder::Add(int32_t id, NrbfObject object, std::span<const NrbfValue> values) {
  std::vector<uint32_t>* table = nullptr;
  size_t at = 0;
  if (id >= 0 && static_cast<size_t>(id) < idLimit_) {
    table = &graph_.byId_, at = static_cast<size_t>(id);
  } else if (id < 0 && static_cast<size_t>(-(int64_t)id) < idLimit_) {
    table = &graph_.byNegativeId_, at = static_cast<size_t>(-(int64_t)id);
  }
  const auto slot = static_cast<uint32_t>(graph_.objects_.size() + 1);
  if (table) {
    // At least doubling keeps rising ids from causing a resize per object.
    if (table->size() <= at) table->resize(std::max(at + 1, table->size() * 2), 0);
    if ((*table)[at]) return false;
    (*table)[at] = slot;
  } else if (!graph_.bySparseId_.emplace(id, slot).second) {
    return false;
  }
  graph_.objects_.push_back(object);
  ranges_.push_back({graph_.values_.size(), values.size()});
  graph_.values_.insert(graph_.values_.end(), values.begin(), values.end());
  return true;
}

NrbfGraph NrbfGraphBuilder::Finish() {
  for (size_t i = 0; i < graph_.objects_.size(); ++i) {
    // Now that values_ no longer grows, the views can be fixed. Moving the graph out keeps the
    // vector's buffer, so they stay valid, but the builder must not be used afterwards.
    graph_.objects_[i].values = std::span<const NrbfValue>(graph_.values_.data() + ranges_[i].first, ranges_[i].count);
  }
  return std::move(graph_);
}

}  // namespace engine::serialization
