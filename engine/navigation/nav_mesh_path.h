// NavMeshPath and NavMeshHit: results of path and nearest-point queries.
#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class NavMeshPathStatus {
  PathComplete,  // reaches the target
  PathPartial,   // ends at the reachable point nearest the target
  PathInvalid,   // no path at all
};

class NavMeshPath {
 public:
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  std::vector<Vec3> corners;  // start, turning points, end
  void ClearCorners() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  float Length() const;
};

struct NavMeshHit {
  Vec3 position{0, 0, 0};
  float distance = 0;
  bool hit = false;
};

}  // namespace engine
