// ComponentRegistry: component types by the name scene files use for them.
//
//   REGISTER_COMPONENT(GameController);   // in the component's .cpp
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Behaviour> (*)();

  template <class T>
  static bool Register(const char* name) {
    Add(name, typeid(T), [] {
      std::unique_ptr<Behaviour> c(new T());
      c->phases_ = Behaviour::PhasesOf<T>();
      return c;
    });
    return true;
  }
  // nullptr when no type has that name.
  static std::unique_ptr<Behaviour> Create(std::string_view name);
  static bool Has(std::string_view name);
  static const char* NameOf(const std::type_info& type);
  static std::vector<std::string> Names();

 private:
  static void Add(const char* name, const std::type_info& type, Factory factory);
};

}  // namespace engine

#define REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool registered_component_##Type = ::engine::ComponentRegistry::Register<Type>(#Type)
