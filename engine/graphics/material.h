// Material: how a mesh's surface looks — a colour, optionally multiplied by a texture from assets/.
#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {

class FieldReader;

struct Material {
  Color color{1, 1, 1, 1};
  std::string texture;  // path under the read-only data folder; empty: plain colour
  Vec2 tiling{1, 1};
  bool unlit = false;   // ignores the light (screens, signs, glowing parts)

  void ReadFields(FieldReader& f);
  bool operator==(const Material&) const = default;
};

}  // namespace engine
