// Bank furniture rebuilt by the bought-items loader: where it stands and what balance a machine
// keeps, by what its record says.
#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "bought_items_fixture.h"

using namespace game;
using engine::Vec3;
using testing_support::BoughtItemsTest;

namespace {

// Writes three machine records, rebuilds the furniture from them and compares each machine with
// its own record. Frames are stepped after the rebuild because a per-frame copy between machine
// and record could still overwrite a balance that was restored correctly.
class BankFurnitureRestoreTest : public BoughtItemsTest {};

TEST_F(BankFurnitureRestoreTest, AMachineKeepsItsSavedBalanceAndStandsAtItsSavedPoseOnlyWhenOneWasKept) {
  struct Case {
    const char* what;
    bool placedRight, positionSaved;
    int balance;
    bool atSavedPose;
  };
  const Case cases[] = {
      {"set down in the storage room", false, true, 77, true},
      {"thrown and never set down", false, false, 5, false},
      {"emptied by visitors", false, true, 0, true},
  };
  std::vector<SharedItemSavingProps> records;
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto r = Record(kAtm);
    r->isPlacedRight = cases[i].placedRight;
    r->positionSaved = cases[i].positionSaved;
    r->machineBalance = cases[i].balance;
    // The saved spots are x = 10, 14 and 18 at z = 10, well away from the spawn point at (0, 0,
    // -4), so a machine at its saved pose cannot be mistaken for one at the default.
    r->itemPosition = {10.0f + 4 * static_cast<float>(i), 0, 10};
    r->itemRotation = {1, 0, 0, 0};
    records.push_back(r);
  }
  WriteSaved(records);
  Rebuild();
  ASSERT_EQ(items->spawnedItems.size(), std::size(cases));
  Step(10);  // the per-frame copy runs
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto* atm = items->spawnedItems[i]->GetComponent<AtmMachine>();
    ASSERT_NE(atm, nullptr) << c.what;
    EXPECT_EQ(atm->totalBalance, c.balance) << c.what << ": never the starting 300";
    EXPECT_EQ(atm->itemsSavingProps->machineBalance, c.balance) << c.what;
    const Vec3 saved = atm->itemsSavingProps->itemPosition;
    const Vec3 p = atm->transform()->position();
    // Compared with the flag rather than just expected true, so the thrown machine must also not
    // be at its recorded spot. Height is left out.
    EXPECT_EQ(std::abs(p.x - saved.x) < 0.05f && std::abs(p.z - saved.z) < 0.05f, c.atSavedPose) << c.what;
  }
}

}  // namespace
