// CounterPoint, VehicleParkingPoint and VehicleEnteringRoute: the queue spots, parking bays and
// entry routes the supermarket and the motel author in the street and hand out lowest index first.
#pragma once
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace game {

struct CounterPoint {
  bool isOccupied = false;
  engine::Ref<engine::GameObject> queuePoint;      // where the one holding the spot stands
  engine::Ref<engine::GameObject> queCustomerRef;  // who holds it, or none
  void ReadFields(engine::FieldReader& f) { f("isOccupied", isOccupied)("queuePoint", queuePoint); }
};

struct VehicleParkingPoint {
  bool isOccupied = false;
  engine::Ref<engine::GameObject> parkingReachPoints;  // its children: the approach points, in order
  engine::Ref<engine::GameObject> parkingPoint;
  engine::Ref<engine::GameObject> parkingReversePoint;
  engine::Ref<engine::GameObject> enteringRoute;
  engine::Ref<engine::GameObject> exitRoute;
  void ReadFields(engine::FieldReader& f) {
    f("isOccupied", isOccupied)("parkingReachPoints", parkingReachPoints)("parkingPoint", parkingPoint);
    f("parkingReversePoint", parkingReversePoint)("enteringRoute", enteringRoute)("exitRoute", exitRoute);
  }
};

struct VehicleEnteringRoute {
  std::vector<engine::Ref<engine::GameObject>> routePoints;
  void ReadFields(engine::FieldReader& f) { f("routePoints", routePoints); }
};

// The lowest index of a spot or bay not occupied, -1 when every one is.
template <class Point>
int FirstFreePoint(const std::vector<Point>& points) {
  for (size_t i = 0; i < points.size(); ++i)
    if (!points[i].isOccupied) return static_cast<int>(i);
  return -1;
}

// Takes the lowest free spot or bay for `holder` and answers its index, -1 when none is free.
inline int TakeFreeSpot(std::vector<CounterPoint>& spots, engine::GameObject* holder) {
  const int index = FirstFreePoint(spots);
  if (index >= 0) {
    spots[static_cast<size_t>(index)].isOccupied = true;
    spots[static_cast<size_t>(index)].queCustomerRef = holder;
  }
  return index;
}

inline void ReleasePoint(CounterPoint& spot) {
  spot.isOccupied = false;
  spot.queCustomerRef = nullptr;
}

}  // namespace game
