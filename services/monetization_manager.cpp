// MonetizationManager: the delivery cycle and the hoverboards' respawn run on game time, so a paused
// game holds the drone's countdown and keeps the boards away.
#include "services/monetization_manager.h"

#include "core/player_data_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/graphics/outline.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "premises/controlsmanager.h"
#include "services/drone.h"

namespace game {
// Runs two countdowns from Update, one bringing hidden hoverboards back and one sending the
// delivery drone, and drops the money boxes the drone carries. A drone countdown that ends starts
// DroneDelivery, which picks an unused path and sets the drone moving; StartNextDroneDeliveryTimer
// then counts the arrival and arms the next countdown. After the last delivery of a cycle the
// countdown rests until ResetDroneMechanism arms it again. InitilizeMonetizationManager must run
// before either countdown, because it saves the authored durations that later resets restore.
REGISTER_COMPONENT(MonetizationManager);

MonetizationManager* MonetizationManager::instance = nullptr;

namespace {
constexpr float kShortRespawn = 15;
constexpr int kRentalsBeforeLongCooldown = 3;
constexpr float kDeliveryDelay = 1;
constexpr float kBoardsShownDelay = 1;

void SetOutline(engine::GameObject* board, bool on) {
  if (auto* outline = board->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

// The stream is built at the first draw and lives until the program ends, so a new manager object
// continues the sequence instead of starting it over.
engine::RandomStream& DeliveryRandom() {
  static engine::RandomStream stream(2);  // the store's is 1
  return stream;
}

Drone* DroneOf(const engine::Ref<engine::GameObject>& object) { return object ? object->GetComponent<Drone>() : nullptr; }
}  // namespace

void MonetizationManager::ReadFields(engine::FieldReader& f) {
  f("hoverboardlist", hoverboardlist)("reSpawnTimerVehicle", reSpawnTimerVehicle);
  f("deliveryDrone", deliveryDrone)("droneSpawnPoints", droneSpawnPoints)("briefcase", briefcase)("safe", safe);
  f("reSpawnDroneTimer", reSpawnDroneTimer)("reSpawnDroneTimerInitial", reSpawnDroneTimerInitial);
}

void MonetizationManager::Awake() { engine::TakeNewestInstance(instance, this); }

void MonetizationManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

void MonetizationManager::Update() {
  const float dt = engine::GameTime().deltaTime();
  UpdateVehicleCountdown(dt);
  UpdateDroneCountdown(dt);
}

// Does nothing unless StartResponeTimer armed it. At zero it disarms itself, reloads the long
// duration and shows the boards. A rental count of 3 or more goes back to 0 here, after its long
// cooldown has been served; a count of 1 or 2 is kept.
void MonetizationManager::UpdateVehicleCountdown(float dt) {
  if (!startResponeVehicleTimer) return;
  reSpawnTimerVehicle -= dt;
  if (reSpawnTimerVehicle > 0) return;
  startResponeVehicleTimer = false;
  reSpawnTimerVehicle = reSpawnTimerVehicleInitial;
  if (totalHoverBoardsAdsWatched > 2) totalHoverBoardsAdsWatched = 0;
  EnableAllVehicle();
}

void MonetizationManager::UpdateDroneCountdown(float dt) {
  if (!startResponeDroneTimer) return;
  reSpawnDroneTimer -= dt;
  if (reSpawnDroneTimer > 0) return;
  // Disarmed before the delivery starts, so one countdown gives one delivery;
  // StartNextDroneDeliveryTimer arms the next.
  startResponeDroneTimer = false;
  if (totalDroneArrived < kDeliveriesPerCycle) {
    reSpawnDroneTimer = kNextDeliverySeconds;
    StartDroneDelivery();
  } else {
    reSpawnDroneTimer = reSpawnDroneTimerInitial;
  }
}

// ---- Drone deliveries ----

// The deliveries keep their own stream: a delivery never shifts the game's seeded sequence that
// visitors and thieves draw from, and a seeded headless run still repeats itself.
int MonetizationManager::Draw(int count) { return DeliveryRandom().Range(0, count); }

// A delivery has two phases: deliveryPending_ covers the delay before take-off, and the drone's
// own IsFlying covers the rest.
bool MonetizationManager::DeliveryUnderWay() const {
  if (deliveryPending_) return true;
  const Drone* drone = DroneOf(deliveryDrone);
  return drone && drone->IsFlying();
}

void MonetizationManager::StartDroneDelivery() {
  if (DeliveryUnderWay()) {
    engine::log::Info("Drone delivery asked for while one is under way; ignored");
    return;
  }
  deliveryPending_ = true;
  StartRoutine(DroneDelivery());
}

engine::Routine MonetizationManager::DroneDelivery() {
  co_await engine::Wait{kDeliveryDelay};
  // No co_await follows, so the routine runs from here to SetMovement without a break, and no
  // other delivery can start in between.
  deliveryPending_ = false;
  // Holds indices of unused paths, so the draw is made among those alone. With four paths and 0
  // and 2 used, it holds 1 and 3, and a draw of 1 picks path 3.
  std::vector<size_t> free;
  for (size_t i = 0; i < droneSpawnPoints.size(); ++i)
    if (!droneSpawnPoints[i].isPathUsed) free.push_back(i);
  if (free.empty()) {
    engine::log::Info("No free drone path; the delivery is skipped until three boxes are opened");
    co_return;
  }
  DroneWavePoints& path = droneSpawnPoints[free[static_cast<size_t>(Draw(static_cast<int>(free.size())))]];
  path.isPathUsed = true;
  Drone* drone = DroneOf(deliveryDrone);
  if (!drone || path.wavepoints.empty() || !path.wavepoints.front()) {
    engine::log::Warning("The delivery drone or its path is missing; no delivery");
    co_return;
  }
  deliveryDrone->SetActive(true);
  // The route, index and direction left from the last flight are replaced, and the drone is put at
  // the first waypoint, before SetMovement lets it go.
  drone->waypoints = path.wavepoints;
  drone->currentPointIndex = 0;
  drone->isReversing = false;
  // One draw decides both what the drone shows and what SpawnMoneyBox later drops, so the two
  // agree: 1 is the safe, 0 the briefcase.
  moneyItemToSpawn = Draw(2);
  drone->ShowCarried(moneyItemToSpawn);
  drone->transform()->SetPosition(path.wavepoints.front()->transform().position());
  drone->SetMovement(true);
}

void MonetizationManager::SpawnMoneyBox(engine::Transform& spawnPoint) {
  const engine::TemplateRef& box = moneyItemToSpawn == 1 ? safe : briefcase;
  engine::GameObject* spawned = engine::Instantiate(box.name, spawnPoint.position(), spawnPoint.rotation());
  if (!spawned) return;
  const engine::Vec3 at = spawnPoint.position();
  engine::log::Info("Drone dropped {} at ({:.1f}, {:.1f}, {:.1f})", spawned->name, at.x, at.y, at.z);
  // A rigidbody is added only if the template brought none, so a box does not end up with a second
  // one.
  if (!spawned->GetComponent<engine::Rigidbody>()) spawned->AddComponent<engine::Rigidbody>();
  StartRoutine(IgnoreBoxForPlayer(spawned));
}

// The player walks through a box while the interaction ray still hits it.
engine::Routine MonetizationManager::IgnoreBoxForPlayer(engine::Ref<engine::GameObject> box) {
  co_await engine::NextFrame{};
  // The box is tested again because it may have been destroyed during the frame's wait.
  if (box && Controlsmanager::instance)
    Controlsmanager::instance->AddToIgnoreCollision(box->GetComponent<engine::BoxCollider>());
}

// Counts the arrival first, so the comparison includes the delivery just made. In the last case
// the timer is reloaded but not armed.
void MonetizationManager::StartNextDroneDeliveryTimer() {
  totalDroneArrived += 1;
  if (totalDroneArrived < kDeliveriesPerCycle) {
    reSpawnDroneTimer = kNextDeliverySeconds;
    startResponeDroneTimer = true;
  } else {
    // The cycle waits for its boxes to be opened.
    reSpawnDroneTimer = reSpawnDroneTimerInitial;
  }
}

// Starts a new cycle: all paths are free again, both counts are zero, and the first delivery comes
// after the initial duration, not the shorter step between deliveries that follows an arrival.
void MonetizationManager::ResetDroneMechanism() {
  for (DroneWavePoints& path : droneSpawnPoints) path.isPathUsed = false;
  totalDroneArrived = 0;
  totalMoneyBoxesAdsWatched = 0;
  reSpawnDroneTimer = reSpawnDroneTimerInitial;
  startResponeDroneTimer = true;
}

void MonetizationManager::CheckForDronCoolDown() {
  // The third counted box starts the new cycle; at 1 or 2 nothing happens.
  if (totalMoneyBoxesAdsWatched > 2) ResetDroneMechanism();
}

// ---- Hoverboards ----

void MonetizationManager::DisableAllVehicle() {
  for (auto& board : hoverboardlist)
    if (board) board->SetActive(false);
}

// Counts of 0 to 2 give a 15 second wait; from 3 on the wait is the saved authored duration.
void MonetizationManager::StartResponeTimer() {
  reSpawnTimerVehicle =
      totalHoverBoardsAdsWatched >= kRentalsBeforeLongCooldown ? reSpawnTimerVehicleInitial : kShortRespawn;
  startResponeVehicleTimer = true;
}

void MonetizationManager::EnableAllVehicle() {
  for (auto& board : hoverboardlist) {
    if (!board) continue;
    board->SetActive(true);
    SetOutline(board, true);
    if (auto* animator = board->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  }
  EnableOutLine();
}

void MonetizationManager::EnableAllVehicle(bool status, float time) { StartRoutine(ShowAllVehicleLater(status, time)); }

// The outlines are switched on one frame after the boards' active state changes. A board whose
// reference is empty is passed over.
engine::Routine MonetizationManager::ShowAllVehicleLater(bool status, float time) {
  co_await engine::Wait{time};
  for (auto& board : hoverboardlist)
    if (board) board->SetActive(status);
  co_await engine::NextFrame{};
  EnableOutLine();
}

void MonetizationManager::EnableOutLine() {
  for (auto& board : hoverboardlist)
    if (board) SetOutline(board, true);
}

// The two timer fields hold the authored durations at first and are counted down later, so they
// must be saved before that. With an authored 120, saving after 20 seconds of countdown would make
// 100 the duration from then on. StartDroneDelivery leaves the drone timer untouched, so saving it
// last still gets the authored value.
void MonetizationManager::InitilizeMonetizationManager() {
  reSpawnTimerVehicleInitial = reSpawnTimerVehicle;
  if (const PlayerData* player = CurrentPlayer(); player && player->playerTotalSpending < 0) StartDroneDelivery();
  EnableAllVehicle(true, kBoardsShownDelay);
  reSpawnDroneTimerInitial = reSpawnDroneTimer;
}

}  // namespace game
