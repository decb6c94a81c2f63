// Path length along its corners.
#include "engine/navigation/nav_mesh_path.h"

namespace engine {

float NavMeshPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::length(corners[i] - corners[i - 1]);
  return total;
}

}  // namespace engine
