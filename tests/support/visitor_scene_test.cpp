// The furnished, open bank the visitor tests run in.
#include "support/visitor_scene_test.h"

#include "core/game_controller.h"
#include "engine/core/transform.h"
#include "premises/bank_chairs.h"
#include "ui/game_tutorial_manager.h"

namespace testing_support {

engine::GameObject* VisitorSceneTest::Place(const std::string& templ, engine::Vec3 at, float yawDegrees) {
  engine::GameObject* object = engine::Instantiate(templ, at, engine::EulerDegrees({0, yawDegrees, 0}));
  // A template that gives no object returns null here, before anything is registered with the
  // bank.
  if (!object) return nullptr;
  // The component on the new object, not the template's name, decides which of the bank's lists it
  // joins.
  if (object->GetComponent<game::BankChairs>()) Bank().AddSavedBankChairs(object);
  else Bank().AddSavedMachine(object);
  return object;
}

void VisitorSceneTest::OpenFurnishedBank(int tickets, int atms, int chairs, bool tutorialDone,
                                         const std::string& chairTemplate) {
  StartGame();
  BuyBank();
  // Ticket machines stand three units apart: x is -8, -5 and -2 for the first three.
  for (int i = 0; i < tickets; ++i) Place("bank_machines_ticket_kiosk", {-8.0f + 3.0f * static_cast<float>(i), 0, -6}, 180);
  for (int i = 0; i < atms; ++i) Place("bank_machines_atm_basic", {-12.5f, 0, -2.0f + 2.5f * static_cast<float>(i)}, 90);
  // Chair groups fill rows of six: number 7 has column 1 and row 1, so it stands at x -6, z -3.5.
  for (int i = 0; i < chairs; ++i) Place(chairTemplate, {-10.0f + 4.0f * static_cast<float>(i % 6), 0, -1.0f - 2.5f * static_cast<float>(i / 6)});
  if (tutorialDone) game::GameTutorialManager::instance->isTutorialComplete = true;
  Record().isBankReady = true;
  // Opening comes last, when the furniture, the tutorial flag and the ready mark are already in
  // place.
  Bank().OpenBank(true);
}

std::vector<game::BankCustomer*> VisitorSceneTest::Visitors() { return engine::FindObjectsOfType<game::BankCustomer>(); }

}  // namespace testing_support
