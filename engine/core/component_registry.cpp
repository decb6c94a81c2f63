// Name-to-factory table of component types.
#include "engine/core/component_registry.h"

#include <map>
#include <unordered_map>

namespace engine {

namespace {
// Keeps two tables, name to factory and C++ type to name, which Add fills together as each
// REGISTER_COMPONENT runs during static initialisation. Create finds a factory by name and stamps
// the new component with the registered name, which Behaviour::TypeName then returns. The name
// pointers are stored as given, so they must outlive the tables, as the macro's string literals
// do.
struct Entry {
  const char* name;
  ComponentRegistry::Factory factory;
};
// A function-local static is built on first use, so registrations from other .cpp files work in
// whatever order they are initialised.
std::map<std::string, Entry, std::less<>>& ByName() {
  static std::map<std::string, Entry, std::less<>> m;
  return m;
}
std::unordered_map<std::type_index, const char*>& ByType() {
  static std::unordered_map<std::type_index, const char*> m;
  return m;
}
}  // namespace

void ComponentRegistry::Add(const char* name, const std::type_info& type, Factory factory) {
  ByName()[name] = {name, factory};
  ByType()[std::type_index(type)] = name;
}

std::unique_ptr<Behaviour> ComponentRegistry::Create(std::string_view name) {
  auto it = ByName().find(name);
  if (it == ByName().end()) return nullptr;
  auto c = it->second.factory();
  c->typeName_ = it->second.name;
  return c;
}

bool ComponentRegistry::Has(std::string_view name) { return ByName().find(name) != ByName().end(); }

const char* ComponentRegistry::NameOf(const std::type_info& type) {
  auto it = ByType().find(std::type_index(type));
  return it == ByType().end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, _] : ByName()) out.push_back(n);
  return out;
}

}  // namespace engine
