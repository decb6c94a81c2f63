// Light: the scene's one directional light, shining along its object's forward (+z).
#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {

class Light : public Behaviour {
 public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;
  // Light that reaches every surface, lit or not.
  Color ambientColor{0.4f, 0.4f, 0.45f, 1};

  void ReadFields(FieldReader& f) override;
  // The enabled light that draws the scene (the first found), or nullptr.
  static Light* main();
  Vec3 direction() const;
};

}  // namespace engine
