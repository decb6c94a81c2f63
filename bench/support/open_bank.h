// The game started and its bank bought, furnished and open, for the benchmarks of a busy bank.
#pragma once
#include "bank/atm_machine.h"
#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_manager.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "premises/bank_chairs.h"
#include "staff/employee_manager.h"
#include "ui/game_tutorial_manager.h"

#include "frame_times.h"

namespace bench_support {

// When set, the set-up's frames count in it too (loads and spawns included).
inline FrameTimes* setUpFrames = nullptr;

template <class F>
void RunUntil(engine::Engine& eng, F done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    if (setUpFrames)
      setUpFrames->Frame(eng);
    else
      eng.Frame(engine::Engine::kHeadlessStep);
  }
}

// The menu's Play pressed once the data is loaded, run until the player stands in the street.
inline void StartTheGame(engine::Engine& eng) {
  eng.LoadSceneNow(0);
  RunUntil(eng, [] { return game::MainMenu::instance && game::GameManager::instance->isDataLoaded; }, 3600);
  game::MainMenu::instance->OnPressPlay();
  RunUntil(eng, [] { return game::GameController::instance && game::GameController::instance->gameStarted; }, 3600);
}

// The game started, the bank bought and furnished with four ticket machines, two ATMs and twelve
// three-seat rows, every counter open.
inline void OpenTheBank(engine::Engine& eng) {
  StartTheGame(eng);
  game::BankManager& bank = *game::BankManager::instance;
  game::CurrentPlayer()->playerCash = bank.bankProperties.bankPrice;
  bank.OnPurchaseBank();
  auto place = [&](const char* templ, engine::Vec3 at, float yaw) {
    engine::GameObject* o = engine::Instantiate(templ, at, engine::EulerDegrees({0, yaw, 0}));
    if (o->GetComponent<game::BankChairs>()) bank.AddSavedBankChairs(o);
    else bank.AddSavedMachine(o);
  };
  for (int i = 0; i < 4; ++i) place("bank_machines_ticket_kiosk", {-9.0f + 3.0f * static_cast<float>(i), 0, -6}, 180);
  for (int i = 0; i < 2; ++i) place("bank_machines_atm_basic", {-12.5f, 0, -2.0f + 2.5f * static_cast<float>(i)}, 90);
  for (int i = 0; i < 12; ++i) place("bank_chairs_steel_row", {-10.0f + 4.0f * static_cast<float>(i % 6), 0, -1.0f - 2.5f * static_cast<float>(i / 6)}, 0);
  for (auto& counter : bank.posCounters) counter.isActive = true;
  for (const auto& atm : bank.AtmMachines) atm->GetComponent<game::AtmMachine>()->totalBalance = 1000000;
  game::GameTutorialManager::instance->isTutorialComplete = true;
  bank.bankSaveableData->isBankReady = true;
  bank.OpenBank(true);
}

// The open bank with every work place of every department taken for the length of the run: the
// counter clerks serve the counters they record at, cleaners, technicians and ATM officers do their
// rounds. The number hired.
inline int StaffTheBank(engine::Engine& eng) {
  OpenTheBank(eng);
  game::BankManager::BankSavableData& record = *game::BankManager::instance->bankSaveableData;
  record.CounterReadyForCashierOfficer = record.CounterReadyForTeller = record.CounterReadyForOpOfficer = true;
  record.OpenAccCustomerServed = 10;
  game::CurrentPlayer()->playerLevel = 10;
  game::CurrentPlayer()->playerCash = 1000000;
  game::EmployeeManager& staff = *game::EmployeeManager::Instance;
  int hired = 0;
  for (int dept = 0; dept < static_cast<int>(staff.departments.size()); ++dept) {
    if (staff.departments[static_cast<size_t>(dept)].avlEmployees.empty()) continue;
    for (int place = 0; game::DepartmentsWorkPlace* at = staff.WorkPlace(dept, place); ++place) {
      at->isUnlocked = true;
      hired += staff.SpawnNewEmployee(dept, 0, place, 30) != nullptr;
    }
  }
  return hired;
}

// Lets visitors come without pause until `visitors` are inside.
inline void FillTheBank(engine::Engine& eng, int visitors) {
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  spawner.approxCustomerSpawnDelay = 0;
  spawner.startSpawning = visitors > 0;
  RunUntil(eng, [&] { return static_cast<int>(spawner.activeCustomers.size()) >= visitors; }, 60 * 600);
}

// Sends the visitor seated at each counter out, as counter staff would.
inline void ServeOnePerCounter() {
  for (const auto& counter : game::BankManager::instance->posCounters)
    if (engine::GameObject* v = game::BankCustomerManager::instance->ReturnCustomerToReception(counter.counterId))
      if (auto* customer = v->GetComponent<game::BankCustomer>()) customer->MoveTowardExitPoint();
}

}  // namespace bench_support
