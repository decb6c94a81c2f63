// Cost of one simulation frame of the open bank with 40 visitors walking, queueing at the ticket
// machines, waiting on chairs and seated at the counters, next to the same bank with none, and of
// the same full bank served by its staff: every work place of every role held.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bank/atm_machine.h"
#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "core/game_controller.h"
#include "core/game_manager.h"
#include "core/main_menu.h"
#include "core/player_data_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "premises/bank_chairs.h"
#include "staff/employee.h"
#include "staff/employee_manager.h"
#include "ui/game_tutorial_manager.h"

namespace {

constexpr float kStep = engine::Engine::kHeadlessStep;

template <class F>
void RunUntil(engine::Engine& eng, F done, int maxFrames) {
  for (int i = 0; i < maxFrames && !done(); ++i) eng.Frame(kStep);
}

// The game started, the bank bought and furnished with four ticket machines, two ATMs and twelve
// three-seat rows, every counter open.
void OpenTheBank(engine::Engine& eng) {
  eng.LoadSceneNow(0);
  RunUntil(eng, [] { return game::MainMenu::instance && game::GameManager::instance->isDataLoaded; }, 3600);
  game::MainMenu::instance->OnPressPlay();
  RunUntil(eng, [] { return game::GameController::instance && game::GameController::instance->gameStarted; }, 3600);
  game::BankManager& bank = *game::BankManager::instance;
  game::CurrentPlayer()->playerCash = bank.bankProperties.bankPrice;
  bank.OnPurchaseBank();
  auto place = [&](const char* templ, engine::Vec3 at, float yaw) {
    engine::GameObject* o = engine::Instantiate(templ, at, engine::EulerDegrees({0, yaw, 0}));
    if (o->GetComponent<game::BankChairs>()) bank.AddSavedBankChairs(o);
    else bank.AddSavedMachine(o);
  };
  for (int i = 0; i < 4; ++i) place("bank_machines_ticket_kiosk", {-9.0f + 3.0f * i, 0, -6}, 180);
  for (int i = 0; i < 2; ++i) place("bank_machines_atm_basic", {-12.5f, 0, -2.0f + 2.5f * i}, 90);
  for (int i = 0; i < 12; ++i) place("bank_chairs_steel_row", {-10.0f + 4.0f * (i % 6), 0, -1.0f - 2.5f * (i / 6)}, 0);
  for (auto& counter : bank.posCounters) counter.isActive = true;
  for (const auto& atm : bank.AtmMachines) atm->GetComponent<game::AtmMachine>()->totalBalance = 1000000;
  game::GameTutorialManager::instance->isTutorialComplete = true;
  bank.bankSaveableData->isBankReady = true;
  bank.OpenBank(true);
}

// Sends the visitor seated at each counter out, as counter staff would.
void ServeOnePerCounter() {
  for (const auto& counter : game::BankManager::instance->posCounters)
    if (engine::GameObject* v = game::BankCustomerManager::instance->ReturnCustomerToReception(counter.counterId))
      if (auto* customer = v->GetComponent<game::BankCustomer>()) customer->MoveTowardExitPoint();
}

void BM_OpenBankFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const int visitors = static_cast<int>(state.range(0));
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-visitors";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  OpenTheBank(eng);
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  spawner.approxCustomerSpawnDelay = 0;
  spawner.startSpawning = visitors > 0;
  RunUntil(eng, [&] { return static_cast<int>(spawner.activeCustomers.size()) >= visitors; }, 60 * 600);
  int frame = 0;
  double present = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    if (visitors > 0 && ++frame % 600 == 0) ServeOnePerCounter();  // every 10 s: some leave, more come
    present += static_cast<double>(spawner.activeCustomers.size());
  }
  state.counters["visitors"] = benchmark::Counter(present, benchmark::Counter::kAvgIterations);
  // Where the visitors were at the end: walking, at a ticket machine or seated.
  using Status = game::BankCustomer::CustomerStatus;
  int seated = 0, moving = 0;
  for (const auto* v : engine::FindObjectsOfType<game::BankCustomer>())
    (v->customerStatus == Status::WaitingForCounterPoint || v->customerStatus == Status::AtCounter ? seated : moving)++;
  state.counters["seated_at_end"] = seated;
  state.counters["moving_at_end"] = moving;
}
BENCHMARK(BM_OpenBankFrame)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Every work place of every department with people taken, for the length of the run: the counter
// clerks serve the counters they record at, cleaners, technicians and ATM officers do their rounds.
int HireEveryRole() {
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

void BM_StaffedBankFrame(benchmark::State& state) {
  engine::log::SetConsoleLevel(spdlog::level::err);
  const auto dir = std::filesystem::temp_directory_path() / "larkfield-bench-staff";
  std::filesystem::remove_all(dir);
  engine::Engine eng({dir.string(), "", true, 7});
  OpenTheBank(eng);
  game::BankManager& bank = *game::BankManager::instance;
  game::BankManager::BankSavableData& record = *bank.bankSaveableData;
  record.CounterReadyForCashierOfficer = record.CounterReadyForTeller = record.CounterReadyForOpOfficer = true;
  record.OpenAccCustomerServed = 10;
  game::CurrentPlayer()->playerLevel = 10;
  game::CurrentPlayer()->playerCash = 1000000;
  const int hired = HireEveryRole();
  game::BankCustomerManager& spawner = *game::BankCustomerManager::instance;
  spawner.approxCustomerSpawnDelay = 0;
  spawner.startSpawning = true;
  RunUntil(eng, [&] { return static_cast<int>(spawner.activeCustomers.size()) >= 40; }, 60 * 600);
  std::vector<int> servedBefore;
  for (const auto& counter : bank.posCounters) servedBefore.push_back(counter.Reception ? counter.Reception->ServedCustomerCount : 0);
  double present = 0;
  for (auto _ : state) {
    eng.Frame(kStep);
    present += static_cast<double>(spawner.activeCustomers.size());
  }
  int served = 0;
  for (size_t i = 0; i < bank.posCounters.size(); ++i)
    if (bank.posCounters[i].Reception) served += bank.posCounters[i].Reception->ServedCustomerCount - servedBefore[i];
  state.counters["staff"] = hired;
  state.counters["visitors"] = benchmark::Counter(present, benchmark::Counter::kAvgIterations);
  state.counters["served_by_staff"] = served;
}
BENCHMARK(BM_StaffedBankFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
