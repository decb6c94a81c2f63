// The records of component classes, one per most-derived class seen.
#include "engine/core/component_type.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

const ComponentType& ComponentType::Of(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> records;
  auto& record = records[std::type_index(type)];
  if (!record) record = std::make_unique<ComponentType>();
  return *record;
}

size_t ComponentType::NextSlot() {
  static size_t next = 0;
  return next++;
}

}  // namespace engine
