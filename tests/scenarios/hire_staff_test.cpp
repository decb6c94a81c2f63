// The day after the first, played headless by the app on the folder the first day's script leaves:
// a cashier officer hired for cash in the office computer's hiring tab serves the deposit visitors
// at counter 1 while the player stays in the office, carries the full tray to a safe and comes
// back; the records say so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "bank/bank_locker_manager.h"
#include "bank/bank_manager.h"
#include "core/player_data.h"
#include "core/serialization_manager.h"
#include "staff/emplayees_save_data.h"
#include "staff/employee_type.h"
#include "support/game_scene_test.h"
#include "support/scenario_app.h"

using namespace game;

namespace {

const std::string kScenarios = std::string(LARKFIELD_SOURCE_DIR) + "/tests/scenarios/";

class HireStaff : public testing_support::GameSceneTest {
 protected:
  // Plays a scenario script with the headless app on this test's data folder.
  void Play(const std::string& name, const std::string& log) {
    const std::string script = kScenarios + name;
    ASSERT_FALSE(testing_support::ScriptSeed(script).empty()) << name << " names its seed";
    const std::string command = testing_support::HeadlessPlayCommand(script, data_.path(), data_.File(log));
    ASSERT_EQ(testing_support::RunApp(command), 0) << command << "\n" << Tail(log);
  }
  // The last lines of a run's log (those holding one of the words of `only`, split by "|").
  std::string Tail(const std::string& log, const std::string& only = "") {
    std::ifstream in(data_.File(log));
    std::string line, tail;
    std::vector<std::string> lines;
    while (std::getline(in, line)) {
      bool keep = only.empty();
      for (size_t from = 0; !keep && from <= only.size();) {
        const size_t bar = std::min(only.find('|', from), only.size());
        keep = line.find(only.substr(from, bar - from)) != std::string::npos;
        from = bar + 1;
      }
      if (keep) lines.push_back(line);
    }
    for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
  }
  // Stacks in every safe, as the vault's record holds them.
  int SafeStacks() {
    auto vault = SerializationManager::LoadFile<BankLockerManager::LockerSavableData>(BankLockerManager::LockerSavableData::kKey);
    EXPECT_TRUE(vault);
    int stacks = 0;
    if (vault)
      for (const auto& safe : vault->bankSafeData)
        for (const auto& slot : safe.placedItems) stacks += slot.isOccupied;
    return stacks;
  }
  int Count(const std::string& log, const std::string& line) {
    std::ifstream in(data_.File(log));
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    int n = 0;
    for (size_t at = all.find(line); at != std::string::npos; at = all.find(line, at + 1)) ++n;
    return n;
  }
};

TEST_F(HireStaff, AHiredCashierOfficerServesDepositsAndEmptiesItsTrayIntoTheSafe) {
  Play("first_day.script", "first_day.log");
  if (HasFatalFailure()) return;
  const int stacksBefore = SafeStacks();

  Play("hire_staff.script", "hire_staff.log");
  if (HasFatalFailure()) return;

  auto staff = SerializationManager::LoadFile<EmplayeesSaveData>(EmplayeesSaveData::kKey);
  ASSERT_TRUE(staff);
  ASSERT_EQ(staff->savedEmployees.size(), 1u) << "what the hiring tab said: " << Tail("hire_staff.log", "Emp|Cshr|NoC|HirTry");
  const EmployeeSavableData& officer = staff->savedEmployees[0];
  EXPECT_EQ(officer.employeeType, static_cast<int>(EmployeeType::CashierOfficer));
  EXPECT_EQ(officer.workPointIndex, 0);
  EXPECT_GT(officer.remDutyTime, 0) << "hired for three days, still on duty";

  EXPECT_GE(Count("hire_staff.log", "Analytics event Cshr_2_0_Hrd"), 1) << "hired in the hiring tab";
  const int served = Count("hire_staff.log", "Analytics event cashierOfficerServe");
  EXPECT_GE(served, 1) << "the officer served deposit visitors";
  EXPECT_GE(Count("hire_staff.log", "Picking up cash box"), 1) << "it carried the full tray away";
  EXPECT_GE(Count("hire_staff.log", "Analytics event MoneyBoxPlaceInCounter"), 1) << "and brought it back";

  EXPECT_GE(SafeStacks(), stacksBefore + 4) << "a full tray's stacks went into the safes";
}

}  // namespace
