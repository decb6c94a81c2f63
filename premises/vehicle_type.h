// VehicleType: the rider's own enumeration of vehicle kinds, with the same members and values as
// PlayerVechicle::VechicleType.
#pragma once

namespace game {

enum class VehicleType { Walk = 0, HoverBoard = 1, GolfCart = 2, Scooter = 3, Trolly = 4 };

}  // namespace game
