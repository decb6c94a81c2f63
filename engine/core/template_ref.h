// TemplateRef: a template (prefab) named in data, for headers that hold one without reading data.
#pragma once
#include <string>

namespace engine {

// A template (prefab) named in data; checked to exist when the data loads.
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
};

}  // namespace engine
