// CustomerManager: the motel's spawner and reception. It opens the motel once the player reaches
// its level, sends guests' cars into the lowest free bay, keeps the reception queue and moves it
// up, gives the guest at the counter a room or declines it, counts the guests served and puts a
// guest back with its parked car on a restore.
#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "store/queue_points.h"

namespace engine {
class TextMesh;
}

namespace game {

class CustomerMovement;

class CustomerManager : public engine::Behaviour {
 public:
  static CustomerManager* instance;
  static constexpr float kNoRoomRetry = 5;
  static constexpr float kQueueMoveDelay = 1;
  static constexpr const char* kServedPref = "CustomerServed";

  // Authored.
  float appproxCustomerSpawnDelay = 10;
  engine::Ref<engine::GameObject> spawnedVehicleParent;
  engine::Ref<engine::GameObject> spawnedCustomerParent;
  std::vector<engine::TemplateRef> availableCustomers;
  std::vector<engine::TemplateRef> availableCars;
  std::vector<VehicleEnteringRoute> vehicleRoutePoints;
  std::vector<VehicleEnteringRoute> exitRoutePoints;
  std::vector<VehicleParkingPoint> parkingPoints;
  std::vector<CounterPoint> counterQueue;  // spot 0 at the counter
  engine::Ref<engine::GameObject> receptionist;
  // The player level at which the motel opens by itself; below it the motel stays closed.
  int motelOpenLevel = 6;
  // Room-side point of the room that goes with each bay: where a guest given a room walks.
  std::vector<engine::Ref<engine::GameObject>> roomPoints;
  // Seconds a guest stays in its room before it drives off and frees its bay.
  float roomStayTime = 60;
  engine::Ref<engine::TextMesh> openSignText;
  std::vector<engine::Ref<engine::GameObject>> closedSigns;  // shown only while the motel is closed

  // Run time.
  bool gameStarted = false;
  bool startSpawning = false;
  float spawningTimer = 0;
  int totalAllotedCustomers = 0;
  int totalDeclinedCustomers = 0;
  int spawnedCustomerIndex = 0;
  int spawnedVehicleIndex = 0;
  std::vector<engine::Ref<CustomerMovement>> customersList;
  bool playerAtCounter = false;  // the player stands in the reception's counter area

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OpenMotel(bool open);
  void UpdateGameStatus(bool started) { gameStarted = started; }
  void StartSpawningCustomers(float time) { spawningTimer = time < 0 ? NextSpawnDelay(appproxCustomerSpawnDelay) : time; }
  // Seconds to the next car for an average of `d`: between max(d - 2, 0) and d + 2.
  static float NextSpawnDelay(float d);

  int GetEmptyParkingSpot() const { return FirstFreePoint(parkingPoints); }
  int GetEmptyCounterPoint() const { return FirstFreePoint(counterQueue); }
  bool IsCounterQueueHaveSpace() const { return GetEmptyCounterPoint() >= 0; }
  void ReleaseParkingSpot(int parkingIndex);
  void OnRemoveCustomerFromQueue();
  // The queue moves up a second from now.
  void MoveQueueUpSoon();
  CustomerMovement* GetCustomerAtCounter() const;
  void RemoveFromCustomersList(const CustomerMovement* guest);

  void OnAllotRoom();
  void OnDeclineRoom() { ++totalDeclinedCustomers; }
  static bool IsCustomerServed();

  // The room panel's buttons: the guest at the counter is given a room or declined.
  void AssignRoomAtCounter();
  void DeclineRoomAtCounter();
  // The player entering or leaving the counter area; a guest reaching the counter asks again.
  void UpdatePlayerAtCounter(bool atCounter);
  void OnCustomerAtCounter();
  void RefreshPanel();

  CustomerMovement* SpawnSavedCustomer(int customerIndex, int vehicleIndex, int parkingIndex, bool isOnTopFloor,
                                       engine::GameObject* standingPoint,
                                       const std::vector<engine::Ref<engine::GameObject>>& roamPoints);
  // The room-side points a guest from bay `parkingIndex` is given.
  std::vector<engine::Ref<engine::GameObject>> RoomPointsFor(int parkingIndex) const;

 private:
  void SpawnNewVehicle();
  void ShowOpenState();
  const VehicleEnteringRoute* RandomRoute() const;
};

}  // namespace game
