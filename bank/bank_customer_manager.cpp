// The visitor spawner: the spawn loop, creating bank and ATM visitors, and the lists of visitors present
// and seated at the counters.
#include "bank/bank_customer_manager.h"

#include <algorithm>

#include "bank/atm_customer.h"
#include "bank/bank_customer.h"
#include "bank/bank_manager.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "ui/hud_counters.h"

namespace game {

// Creates bank and ATM visitors on a countdown and keeps the lists of those present and those
// waiting at counters. Update asks BankManager for free places, marks the ticket machine as taken
// and passes the places to a spawn function, which gets an object from Create and hands the places
// on to the visitor, or frees them if that fails. `activeCustomers` holds the created root
// objects, while `customerAtCounter` holds the objects that carry BankCustomer themselves.
// ReturnCustomerToReception takes visitors off the second list as counters ask for them.
BankCustomerManager* BankCustomerManager::instance = nullptr;
REGISTER_COMPONENT(BankCustomerManager);

namespace {
// Steps a cursor round a list: with length 3 it runs 0, 1, 2 and back to 0.
void Advance(int& cursor, size_t length) {
  if (++cursor >= static_cast<int>(length)) cursor = 0;
}

// Looks on the root first and then among its children, so a template may carry the component at
// either level.
template <class T>
T* FindInInstance(engine::GameObject* root) {
  if (!root) return nullptr;
  if (T* own = root->GetComponent<T>()) return own;
  return root->GetComponentInChildren<T>();
}
}  // namespace

void BankCustomerManager::ReadFields(engine::FieldReader& f) {
  f("avlCustomers", avlCustomers);
  f("atmAvlCustomer", atmAvlCustomer);
  f("customerSpawnPoints", customerSpawnPoints);
  f("atmCustomerSpawnPoints", atmCustomerSpawnPoints);
  f("approxCustomerSpawnDelay", approxCustomerSpawnDelay);
  f("spawnedCustomerParent", spawnedCustomerParent);
  f("atmSpawnedCustomerParent", atmSpawnedCustomerParent);
  f("BankCustomerExitPoint", BankCustomerExitPoint);
  f("bankWaitingCusPanel", bankWaitingCusPanel);
}

void BankCustomerManager::Awake() { engine::TakeNewestInstance(instance, this); }
void BankCustomerManager::OnDestroy() { engine::ReleaseInstance(instance, this); }

// A reference tests false once its object is gone. Update runs this before counting, so the
// waiting number leaves out visitors that no longer exist.
void BankCustomerManager::PruneGone() {
  std::erase_if(activeCustomers, [](const auto& r) { return !r; });
  std::erase_if(customerAtCounter, [](const auto& r) { return !r; });
}

void BankCustomerManager::Update() {
  BankManager* bank = BankManager::instance;
  if (!bank || !bank->IsGameStarted()) return;
  // Returns before the countdown, so the timer stands still while spawning is off and carries on
  // from the same value afterwards.
  if (!startSpawning) {
    if (bankWaitingCusPanel) bankWaitingCusPanel->SetActive(false);
    return;
  }
  PruneGone();
  if (HudCounters::instance) HudCounters::instance->UpdateBankWaitingCustomerText(static_cast<int>(activeCustomers.size()));
  bank->CheckAllChairsAreFree();
  if (bankWaitingCusPanel) bankWaitingCusPanel->SetActive(true);

  spawnTimer -= engine::GameTime().deltaTime();
  if (spawnTimer > 0) return;

  auto [ticketPoint, ticketIndex] = bank->CheckTicketMachinePoint();
  // Both searches are made in the same pass, so an ATM visitor and a bank visitor can be created
  // in one frame.
  auto [atmPoint, atmIndex, atm] = bank->GetAtmMachinePoint();
  if (atmPoint) {
    SpawnAtmCustomer(atmPoint, atmIndex, atm);
    spawnTimer = kSpawnInterval;
  }
  // Without a free ticket machine no bank visitor comes. If no ATM was free either, the timer
  // stays at or below zero and the search is repeated next frame.
  if (!ticketPoint) return;

  // Counters are tried before chairs, so a visitor is sent to wait only when no counter place is
  // offered.
  if (auto [seat, counter] = bank->GetCounterPoint(); seat) {
    bank->occupieTicketPoint(ticketIndex);
    // Has to be set before the spawn call, which uses it to read its group index as a counter or
    // as a chair group, both when starting the visitor and when freeing its place.
    moveTowardCounter = true;
    SpawnBankCustomer(seat, counter, 0, ticketPoint, ticketIndex);
    // Set after the spawn, so it replaces the random delay Create has just chosen; the ATM branch
    // does the same.
    spawnTimer = kSpawnInterval;
    return;
  }
  if (auto [seat, group, sub] = bank->GetChairPoint(); seat) {
    bank->occupieTicketPoint(ticketIndex);
    moveTowardCounter = false;
    // Set before the spawn, so the random delay from Create wins here. This value remains only if
    // Create gives up for lack of templates or spawn points.
    spawnTimer = kSpawnInterval;
    SpawnBankCustomer(seat, group, sub, ticketPoint, ticketIndex);
    return;
  }
  // With counters and chairs full, waits a whole interval instead of searching again every frame.
  spawnTimer = kSpawnInterval;
}

engine::GameObject* BankCustomerManager::Create(const std::vector<engine::TemplateRef>& templates, int& templateIndex,
                                                const std::vector<engine::Ref<engine::GameObject>>& points,
                                                int& pointIndex, engine::GameObject* parent) {
  // Returns before the cursors and the timer are touched; the callers treat null as a failed spawn
  // and free the places.
  if (templates.empty() || points.empty()) {
    engine::log::Error("No visitor templates or spawn points to create a visitor from");
    return nullptr;
  }
  // Brings a cursor that lies outside the list back into range before it is used: 4 with three
  // templates becomes 2.
  templateIndex = std::clamp(templateIndex, 0, static_cast<int>(templates.size()) - 1);
  pointIndex = std::clamp(pointIndex, 0, static_cast<int>(points.size()) - 1);
  const engine::GameObject* point = points[static_cast<size_t>(pointIndex)];
  // An empty entry among the spawn points puts the visitor at the origin instead of failing.
  const engine::Vec3 at = point ? point->transform().position() : engine::Vec3{0, 0, 0};
  engine::GameObject* root = engine::Instantiate(templates[static_cast<size_t>(templateIndex)].name, at,
                                                 engine::Quat{1, 0, 0, 0}, parent ? &parent->transform() : nullptr);
  // The cursors move on even when nothing was created, so the next call tries the next template
  // and point.
  Advance(templateIndex, templates.size());
  Advance(pointIndex, points.size());
  const float d = approxCustomerSpawnDelay;
  spawnTimer = engine::Random::Range(ChairDelayMin(d), ChairDelayMax(d));
  return root;
}

// The caller must already have taken the places passed in. On failure they are given back here, so
// the caller has nothing to undo.
engine::GameObject* BankCustomerManager::SpawnBankCustomer(engine::Transform* target, int groupIndex, int seatIndex,
                                                           engine::Transform* ticketPoint, int ticketIndex) {
  engine::GameObject* root = Create(avlCustomers, spawnedCustomerIndex, customerSpawnPoints, spawnPointIndex,
                                    spawnedCustomerParent);
  BankCustomer* visitor = root ? FindInInstance<BankCustomer>(root) : nullptr;
  if (!visitor) {
    engine::log::Error("Bank visitor template has no BankCustomer; the places it held are freed");
    if (BankManager* bank = BankManager::instance) {
      bank->freeTicketMachinePoint(ticketIndex);
      if (moveTowardCounter) bank->ReleaseServingPoint(groupIndex);
      else bank->FreeChairPoint(groupIndex, seatIndex);
    }
    // The root exists when only the component was missing, and it is removed so that no idle
    // object stays in the scene.
    if (root) engine::Destroy(root);
    return nullptr;
  }
  // Stores the root, not the object the component was found on, because RemoveActiveCustomer
  // compares against the root.
  activeCustomers.push_back(root);
  if (moveTowardCounter) visitor->InitilizeBankCustomerForCounter(target, groupIndex, ticketPoint, ticketIndex);
  else visitor->InitilizeBankCustomerForChairs(target, ticketPoint, ticketIndex, groupIndex, seatIndex);
  LogEvent("bankcustomerarrived");
  return root;
}

// Works like SpawnBankCustomer but leaves `activeCustomers` alone, so ATM visitors do not count in
// the waiting number. A failed spawn frees the ATM by its index.
engine::GameObject* BankCustomerManager::SpawnAtmCustomer(engine::Transform* atmPoint, int atmIndex,
                                                          engine::GameObject* atm) {
  engine::GameObject* root = Create(atmAvlCustomer, atmSpawnedCustomerIndex, atmCustomerSpawnPoints,
                                    atmSpawnPointIndex, atmSpawnedCustomerParent);
  AtmCustomer* visitor = root ? FindInInstance<AtmCustomer>(root) : nullptr;
  if (!visitor) {
    engine::log::Error("ATM visitor template has no AtmCustomer; the ATM is freed");
    if (BankManager::instance) BankManager::instance->freeAtmMachinePoint(atmIndex);
    if (root) engine::Destroy(root);
    return nullptr;
  }
  visitor->InitilizeAtmCustomer(atmPoint, atmIndex, atm);
  LogEvent("atmcustomerarrived");
  return root;
}

// Gives null when no exit point is set, so callers have to check.
engine::Transform* BankCustomerManager::ExitPoint() const {
  return BankCustomerExitPoint ? &BankCustomerExitPoint->transform() : nullptr;
}

// Ignores null but does not look for an existing entry. The object passed must itself carry
// BankCustomer, or ReturnCustomerToReception will skip it.
void BankCustomerManager::counterCustomerRef(engine::GameObject* visitor) {
  if (visitor) customerAtCounter.push_back(visitor);
}

// Removes every entry for this visitor and, in the same pass, those whose object is gone.
void BankCustomerManager::RemoveCustomerFromCounter(engine::GameObject* visitor) {
  std::erase_if(customerAtCounter, [&](const auto& r) { return !r || r.get() == visitor; });
}

void BankCustomerManager::RemoveActiveCustomer(engine::GameObject* root) {
  std::erase_if(activeCustomers, [&](const auto& r) { return !r || r.get() == root; });
}

// Hands out the earliest registered visitor for this counter and takes it off the list, so the
// same entry is not given out twice. Returns null when nobody is waiting there.
engine::GameObject* BankCustomerManager::ReturnCustomerToReception(int counterId) {
  // A visitor the player has already served or sent away is walking out: nobody is handed it.
  std::erase_if(customerAtCounter, [](const auto& r) {
    const BankCustomer* customer = r ? r->template GetComponent<BankCustomer>() : nullptr;
    // Entries without a customer are kept at this point; the loop below steps over them.
    return customer && customer->HasLeftCounter();
  });
  for (auto it = customerAtCounter.begin(); it != customerAtCounter.end(); ++it) {
    engine::GameObject* visitor = it->get();
    const BankCustomer* customer = visitor ? visitor->GetComponent<BankCustomer>() : nullptr;
    if (!customer || customer->counterIndex != counterId) continue;
    // Erasing invalidates the iterator, so the pointer was copied beforehand and the function
    // returns at once.
    customerAtCounter.erase(it);
    return visitor;
  }
  return nullptr;
}

}  // namespace game
