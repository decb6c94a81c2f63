// CarPath: the points a motel office car drives through, from where it is created to where it stops.
#pragma once
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace game {

struct CarPath {
  std::vector<engine::Ref<engine::GameObject>> pathPositions;
  void ReadFields(engine::FieldReader& f) { f("pathPositions", pathPositions); }
};

}  // namespace game
