// Lookups in a decoded MS-NRBF object graph.
#include "engine/serialization/nrbf_graph.h"

namespace engine::serialization {

const std::string& NrbfObject::ClassName() const {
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
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

std::string NrbfGraph::RootClassName() const {
  const NrbfObject* root = Root();
  return root && root->kind == NrbfObject::Kind::Class ? root->ClassName() : std::string();
}

}  // namespace engine::serialization
