// VisitorSceneTest: the real game scene with a bought, furnished and open bank for its visitors.
#pragma once
#include <string>
#include <vector>

#include "bank/bank_customer.h"
#include "bank/bank_customer_manager.h"
#include "engine/core/engine.h"
#include "support/bank_scene_test.h"

namespace testing_support {

class VisitorSceneTest : public BankSceneTest {
 protected:
  game::BankCustomerManager& Spawner() { return *game::BankCustomerManager::instance; }

  // A placed machine or chair group from its real template, registered with the bank.
  engine::GameObject* Place(const std::string& templ, engine::Vec3 at, float yawDegrees = 0);
  // Bought, furnished with `tickets` ticket machines, `atms` ATMs and `chairs` chair groups of
  // `chairTemplate` in rows across the hall, ready and open, with the first-customer tutorial done
  // when `tutorialDone`.
  void OpenFurnishedBank(int tickets, int atms, int chairs, bool tutorialDone = true,
                         const std::string& chairTemplate = "bank_chairs_bench");
  // Every bank visitor component in the scene.
  std::vector<game::BankCustomer*> Visitors();
};

}  // namespace testing_support
