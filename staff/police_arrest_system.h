// PoliceArrestSystem: the police pickup of an arrested thief: the car drives in, two officers walk
// to the thief's sides, hold it while it is handcuffed, return its loot and walk it to the car;
// then the car drives off. Overlapping pickups each keep their own state.
#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CarMoverForThieve;
class PoliceOfficerMover;
class Theifcontroller;

class PoliceArrestSystem : public engine::Behaviour {
 public:
  static PoliceArrestSystem* instance;

  engine::TemplateRef policeCarPrefab;
  engine::Ref<Theifcontroller> Thief;  // the newest pickup's thief
  engine::Ref<engine::GameObject> spawnPoliceCar;
  engine::Ref<engine::GameObject> Point1, Point2;
  engine::TemplateRef firstPoliceOfficer, secondPoliceOfficer;
  engine::Ref<engine::GameObject> firstOfficerSpawnPoint, secondOfficerSpawnPoint;
  engine::Ref<engine::GameObject> destroyPoint;
  engine::Vec3 destroyDest{0, 0, 0};
  engine::Ref<engine::GameObject> carSpawnPoint, carWaitPoint, carExitPoint;
  // Set while some pickup's escort is under way; cleared once no escort is left.
  bool moveToDestroyPoint = false;

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void RequestPickup(Theifcontroller* thief);
  void GetPolicePoint(engine::GameObject* P1, engine::GameObject* P2);
  // One officer's arrest pose is over: the escort of its pickup.
  void MoveToDestroyPoint(int pickupId);
  // One officer reached the destroy point and was removed.
  void OfficerRemoved(int pickupId);
  // Pickups not yet over, for tests and the HUD.
  int ActivePickups() const { return static_cast<int>(pickups_.size()); }
  bool EscortUnderWay(int pickupId) const;

 private:
  struct Pickup {
    int id = 0;
    engine::Ref<Theifcontroller> thief;
    engine::Ref<CarMoverForThieve> car;
    engine::Ref<engine::GameObject> side1, side2;
    std::vector<engine::Ref<PoliceOfficerMover>> officers;
    int count = 0;
    int officersRemoved = 0;
    bool escort = false;
    bool officersCame = false;
  };
  Pickup* Find(int id);
  void SpawnPolice(int pickupId);
  void RecoverMoney(Pickup& p);
  void ExitCar(Pickup& p);
  std::vector<Pickup> pickups_;
  int nextId_ = 1;
};

}  // namespace game
