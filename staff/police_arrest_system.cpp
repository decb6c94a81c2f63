// The police pickup: car in, officers out, the escort to the car, the refund and the car's way out.
#include "staff/police_arrest_system.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "staff/car_mover_for_thieve.h"
#include "staff/police_officer_mover.h"
#include "staff/robbery_cash.h"
#include "staff/theifcontroller.h"

namespace game {

// Runs police pickups side by side, each in a Pickup record that is looked up by its id.
// RequestPickup stores the record and sends the car, whose arrival calls SpawnPolice. The spawned
// officers report back through MoveToDestroyPoint after their arrest pose and through
// OfficerRemoved at the end of the escort, which sends the car to its exit. GetPolicePoint writes
// to the newest record, so it belongs after that thief's request and before the next one. Update
// drops finished records.
PoliceArrestSystem* PoliceArrestSystem::instance = nullptr;
REGISTER_COMPONENT(PoliceArrestSystem);

void PoliceArrestSystem::ReadFields(engine::FieldReader& f) {
  f("policeCarPrefab", policeCarPrefab)("firstPoliceOfficer", firstPoliceOfficer)("secondPoliceOfficer", secondPoliceOfficer);
  f("firstOfficerSpawnPoint", firstOfficerSpawnPoint)("secondOfficerSpawnPoint", secondOfficerSpawnPoint);
  f("destroyPoint", destroyPoint)("carSpawnPoint", carSpawnPoint)("carWaitPoint", carWaitPoint)("carExitPoint", carExitPoint);
}

void PoliceArrestSystem::Awake() { engine::TakeNewestInstance(instance, this); }
void PoliceArrestSystem::OnDestroy() { engine::ReleaseInstance(instance, this); }

// The pointer goes stale when pickups_ grows or loses a record, so callers keep the id and look it
// up again. Null means there is no such pickup, for example one already over, and the callers then
// do nothing.
PoliceArrestSystem::Pickup* PoliceArrestSystem::Find(int id) {
  for (Pickup& p : pickups_)
    if (p.id == id) return &p;
  return nullptr;
}

bool PoliceArrestSystem::EscortUnderWay(int pickupId) const {
  for (const Pickup& p : pickups_)
    if (p.id == pickupId) return p.escort;
  return false;
}

void PoliceArrestSystem::Update() {
  // A pickup is over once its thief is gone and no officer of it is left; with no escort left
  // the destroy point takes no more thieves.
  std::erase_if(pickups_, [](const Pickup& p) {
    // none_of is true for an empty list, so officersCame must guard it: with the thief gone and
    // the car still on its way, officers is empty, yet the record has to stay for SpawnPolice to
    // find.
    const bool officersGone =
        p.officersCame && std::none_of(p.officers.begin(), p.officers.end(), [](const auto& o) { return static_cast<bool>(o); });
    return !p.thief && (officersGone || !p.car);
  });
  moveToDestroyPoint = std::any_of(pickups_.begin(), pickups_.end(), [](const Pickup& p) { return p.escort; });
}

void PoliceArrestSystem::RequestPickup(Theifcontroller* thief) {
  Thief = thief;
  if (!gameObject()->activeInHierarchy() || !thief) return;
  Pickup p;
  p.id = nextId_++;
  p.thief = thief;
  if (carSpawnPoint && policeCarPrefab) {
    const engine::Transform& at = carSpawnPoint->transform();
    if (engine::GameObject* car = engine::Instantiate(policeCarPrefab.name, at.position(), at.rotation())) {
      spawnPoliceCar = car;
      p.car = car->GetComponent<CarMoverForThieve>();
    }
  }
  const int id = p.id;
  // The record must be stored before the next step, since SpawnPolice finds it by id, and does so
  // at once when there is no car. The callback holds the id rather than a pointer because pickups_
  // may change while the car drives.
  pickups_.push_back(p);
  engine::log::Info("Police called for {}", thief->gameObject()->name);
  if (CarMoverForThieve* car = pickups_.back().car.get()) car->MoveToPoint(carWaitPoint, [this, id] { SpawnPolice(id); });
  else SpawnPolice(id);  // no car authored: the officers come on foot
}

void PoliceArrestSystem::GetPolicePoint(engine::GameObject* P1, engine::GameObject* P2) {
  Point1 = P1;
  Point2 = P2;
  if (!pickups_.empty()) {
    pickups_.back().side1 = P1;
    pickups_.back().side2 = P2;
  }
}

void PoliceArrestSystem::SpawnPolice(int pickupId) {
  Pickup* p = Find(pickupId);
  if (!p) return;
  p->officersCame = true;
  p->escort = false;
  const std::pair<const engine::TemplateRef*, engine::GameObject*> officers[] = {
      {&firstPoliceOfficer, firstOfficerSpawnPoint.get()}, {&secondPoliceOfficer, secondOfficerSpawnPoint.get()}};
  for (const auto& [templ, point] : officers) {
    // An officer without its template or spawn point is left out, so officers may hold fewer than
    // two; the size checks below allow for that.
    if (!*templ || !point) continue;
    engine::GameObject* o = engine::Instantiate(templ->name, point->transform().position(), point->transform().rotation());
    if (auto* mover = o ? o->GetComponent<PoliceOfficerMover>() : nullptr) {
      mover->pickupId = pickupId;
      p->officers.push_back(mover);
    }
  }
  // AssignPoints: the first officer to the thief's left side, the second to its right.
  if (p->officers.size() > 0 && p->officers[0]) p->officers[0]->SetTarget(p->side1 ? p->side1.get() : Point1.get());
  if (p->officers.size() > 1 && p->officers[1]) p->officers[1]->SetTarget(p->side2 ? p->side2.get() : Point2.get());
}

void PoliceArrestSystem::MoveToDestroyPoint(int pickupId) {
  Pickup* p = Find(pickupId);
  if (!p) return;
  if (destroyPoint) destroyDest = destroyPoint->transform().position();
  if (Theifcontroller* thief = p->thief.get()) {
    // Each officer's call counts once while the thief exists: the first makes count 1, the second
    // 2, which is when RecoverMoney pays back the loot.
    ++p->count;
    RecoverMoney(*p);
    if (!thief->isEscorted) {
      thief->SetNewTarget(destroyPoint);
      if (thief->agent) thief->agent->speed = 3.5f;
      thief->SetToWalkingHandCuffed();
    }
  }
  p->escort = true;
  moveToDestroyPoint = true;
  // An officer still in its arrest pose gets the target too, but its agent is off, so it starts
  // walking only after its own pose ends.
  for (const auto& o : p->officers)
    if (o) o->SetTarget(destroyPoint);
}

void PoliceArrestSystem::RecoverMoney(Pickup& p) {
  if (p.count < 2 || !p.thief) return;
  // A loot of 300 adds 300 to the cash and shows the message; 0 does neither.
  if (const int loot = p.thief->TakeLootBack(); loot > 0) {
    ChangeCashByRobbery(loot, "returned by the police");
    RobberyMessage("Stolen Money $" + std::to_string(loot) + " Recovered!");
  }
}

void PoliceArrestSystem::OfficerRemoved(int pickupId) {
  Pickup* p = Find(pickupId);
  if (!p) return;
  ++p->officersRemoved;
  ExitCar(*p);
}

void PoliceArrestSystem::ExitCar(Pickup& p) {
  if (p.car) p.car->MoveToExit(carExitPoint);
  p.count = 0;
}

}  // namespace game
