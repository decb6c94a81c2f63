// The bank hub's registries: machines and chair groups handed out to visitors and freed again, ATM
// top-ups and officer claims, trash after served visitors, painted tiles and the loan rule.
#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "bank/ticket_machine.h"
#include "core/serialization_manager.h"
#include "premises/bank_chairs.h"
#include "premises/bank_trash_manager.h"
#include "support/bank_scene_test.h"
#include "ui/game_tutorial_manager.h"

using namespace game;
using testing_support::BankSceneTest;

namespace {

// Adds builders for machines and chair groups, so each test can register just the furniture it
// needs.
class BankPointsTest : public BankSceneTest {
 protected:
  // Builds an object with one component and, for the two machine types, a child object as its
  // serving point. Chairs get none, since their places are the seats added by MakeChairs.
  template <class T>
  T* Make(const std::string& name) {
    engine::GameObject* object = engine().CreateObject(name);
    T* component = object->AddComponent<T>();
    if constexpr (!std::is_same_v<T, BankChairs>) {
      engine::GameObject* spot = engine().CreateObject(name + "Spot", &object->transform());
      // The compile-time test is required: the two machine types name this field differently, and
      // an ordinary if would not compile for the type lacking it.
      if constexpr (std::is_same_v<T, AtmMachine>) component->atmServingPoint = spot;
      if constexpr (std::is_same_v<T, TicketMachine>) component->ticketServingPoint = spot;
    }
    return component;
  }
  BankChairs* MakeChairs(const std::string& name, int seats) {
    auto* chairs = Make<BankChairs>(name);
    // Each seat is a child of the group and starts with its flag false, so it is free to hand out.
    // Two seats for "Open" become OpenSeat0 and OpenSeat1.
    for (int i = 0; i < seats; ++i)
      chairs->chairPlacers.push_back({engine().CreateObject(name + "Seat" + std::to_string(i), chairs->transform()), false});
    return chairs;
  }
};

TEST_F(BankPointsTest, AVisitorFreesTheAtmItHoldsEvenAfterThePlayerPicksUpAnotherOne) {
  StartGame();
  // Without this no ATM is handed out, and both requests below would return -1.
  GameTutorialManager::instance->isTutorialComplete = true;
  AtmMachine* first = Make<AtmMachine>("AtmA");
  AtmMachine* second = Make<AtmMachine>("AtmB");
  Bank().AddSavedMachine(first->gameObject());
  Bank().AddSavedMachine(second->gameObject());

  // Asking also claims: the second request gets the other machine and a third finds none. The
  // returned object is what the visitor later uses to free its claim.
  auto [pointA, indexA, atmA] = Bank().GetAtmMachinePoint();
  auto [pointB, indexB, atmB] = Bank().GetAtmMachinePoint();
  ASSERT_EQ(atmA, first->gameObject());
  ASSERT_EQ(atmB, second->gameObject());
  EXPECT_EQ(indexB, 1);
  EXPECT_EQ(std::get<1>(Bank().GetAtmMachinePoint()), -1) << "both are taken";

  // The second ATM now moves from index 1 to 0, so the index its visitor was given no longer fits.
  // Freeing by object still reaches the right machine.
  Bank().RemoveMachine(first->gameObject());  // the player picks the first one up
  Bank().freeAtmMachinePoint(atmB);           // the second visitor leaves
  EXPECT_FALSE(second->isOccupie);
  EXPECT_TRUE(first->isOccupie) << "the picked-up ATM's claim is its own visitor's to free";
  Bank().freeAtmMachinePoint(5);              // an index past the list changes nothing
  EXPECT_EQ(Bank().AtmMachines.size(), 1u);
}

TEST_F(BankPointsTest, AtmsGoToVisitorsOnlyAfterTheFirstCustomerTutorialAndWhileTheyHoldCash) {
  StartGame();
  AtmMachine* atm = Make<AtmMachine>("Atm");
  Bank().AddSavedMachine(atm->gameObject());
  EXPECT_EQ(std::get<1>(Bank().GetAtmMachinePoint()), -1) << "tutorial area not done";
  GameTutorialManager::instance->isTutorialComplete = true;
  // The tutorial condition is met by now, so the empty balance alone must cause the refusal.
  atm->totalBalance = 0;
  EXPECT_EQ(std::get<1>(Bank().GetAtmMachinePoint()), -1) << "an empty ATM serves nobody";
  Bank().AddBalanceAtmForTutorial();
  EXPECT_EQ(atm->totalBalance, 10);
  EXPECT_EQ(std::get<1>(Bank().GetAtmMachinePoint()), 0);
}

TEST_F(BankPointsTest, TicketMachinesAndChairSeatsAreHandedOutInOrderAndFreedByTheirHolders) {
  StartGame();
  TicketMachine* a = Make<TicketMachine>("TicketA");
  TicketMachine* b = Make<TicketMachine>("TicketB");
  Bank().AddSavedMachine(a->gameObject());
  Bank().AddSavedMachine(b->gameObject());
  // Unlike the ATM request, this only looks. The claim is made separately by occupieTicketPoint,
  // so a repeated question gets the same answer.
  auto [point, index] = Bank().CheckTicketMachinePoint();
  EXPECT_EQ(index, 0);
  EXPECT_EQ(std::get<1>(Bank().CheckTicketMachinePoint()), 0) << "asking reserves nothing";
  Bank().occupieTicketPoint(0);
  Bank().occupieTicketPoint(1);
  EXPECT_EQ(Bank().CheckTicketMachinePoint(), (std::pair<engine::Transform*, int>{nullptr, -1}));
  // Only the second machine is freed, so the next answer is index 1 while index 0 stays taken.
  Bank().freeTicketMachinePoint(b->gameObject());
  EXPECT_EQ(std::get<1>(Bank().CheckTicketMachinePoint()), 1);
  // An index beyond the two machines must be harmless.
  Bank().occupieTicketPoint(9);

  BankChairs* full = MakeChairs("Full", 1);
  BankChairs* open = MakeChairs("Open", 2);
  Bank().AddSavedBankChairs(full->gameObject());
  Bank().AddSavedBankChairs(open->gameObject());
  // Asking for a chair takes the seat at once. The first group has just one, so the next request
  // moves on to group 1, seat 0.
  EXPECT_EQ(std::get<1>(Bank().GetChairPoint()), 0);
  auto [seat, group, sub] = Bank().GetChairPoint();
  EXPECT_EQ(group, 1);
  EXPECT_EQ(sub, 0);
  EXPECT_TRUE(open->inUse);
  Bank().FreeChairPoint(group, sub);
  EXPECT_FALSE(open->inUse) << "the group recomputes its in-use flag";
  Bank().FreeChairPoint(7, 0);
}

TEST_F(BankPointsTest, TheAtmOfficerClaimsALowAtmOnlyWhileThePlayerCanPayForIt) {
  StartGame();
  AtmMachine* atm = Make<AtmMachine>("Atm");
  Bank().AddSavedMachine(atm->gameObject());
  struct Case {
    int cash, balance;
    bool claimed;
  };
  // The limits are 100 on both sides: 99 cash is too little even for an empty ATM, a balance of
  // 100 is not low, and 99 with 100 cash is claimed.
  for (const Case& c : {Case{99, 0, false}, Case{100, 100, false}, Case{100, 99, true}}) {
    Player().playerCash = c.cash;
    atm->totalBalance = c.balance;
    // Cleared for each row, because an ATM already claimed is passed over whatever its balance.
    atm->inEmployeeUse = false;
    EXPECT_EQ(Bank().GetATMachineWithLowBalance() != nullptr, c.claimed) << c.cash << " " << c.balance;
    EXPECT_EQ(atm->inEmployeeUse, c.claimed);
  }
  EXPECT_EQ(Bank().GetATMachineWithLowBalance(), nullptr) << "a claimed ATM is not handed out twice";

  // The top-up goes to the ATM being hovered over. The last row left 99 in it, so adding 250 gives
  // 349.
  atm->OnHover = true;
  Bank().onHoverAtm(250);
  EXPECT_EQ(atm->totalBalance, 349);
}

TEST_F(BankPointsTest, TheTwentiethHandledVisitorDropsSevenPiecesOfTrash) {
  StartGame();
  auto* trash = engine().CreateObject("BankTrash")->AddComponent<BankTrashManager>();
  // Ten spots leave more than enough room for the seven pieces expected.
  for (int i = 0; i < 10; ++i)
    trash->trashSpawnPoints.push_back({engine().CreateObject("Spot" + std::to_string(i)), false});
  trash->trashPrefabs.push_back({"bank_counters_trash"});
  Step();
  // Stops one visitor short, to show that nothing drops early. The twentieth call then drops the
  // trash and sets the count back to 0.
  for (int i = 0; i < 19; ++i) Bank().CheckTrashStatus();
  EXPECT_EQ(Record().TotalCustomerServed, 19);
  EXPECT_FALSE(Bank().GetDirtyBankStatus());
  EXPECT_TRUE(Bank().ActiveTrashInBank.empty());
  Bank().CheckTrashStatus();
  EXPECT_EQ(Record().TotalCustomerServed, 0);
  EXPECT_TRUE(Bank().GetDirtyBankStatus());
  EXPECT_EQ(Bank().ActiveTrashInBank.size(), 7u);
  for (auto& piece : Bank().ActiveTrashInBank) engine().Destroy(piece.get());
  Step(2);
  EXPECT_FALSE(Bank().GetDirtyBankStatus()) << "clean again once the dropped trash is gone";
}

TEST_F(BankPointsTest, SavedTileListsAreFittedToTheTilesThereAreAndUnknownPaintIdsAreKept) {
  StartGame();
  BankManager& bank = Bank();
  struct Case {
    int tiles;
    size_t saved;
  };
  // The cases cover a list that is too short, one that is too long and one that fits. Ten saved
  // ids for 12 tiles leave tiles 10 and 11 at -1, while 8 tiles drop the last two ids.
  for (const Case& c : {Case{12, 10}, Case{8, 10}, Case{12, 12}}) {
    engine::GameObject* floor = engine().CreateObject("Floor");
    std::vector<ItemPickandPlace*> tiles;
    for (int i = 0; i < c.tiles; ++i)
      tiles.push_back(engine().CreateObject("Tile" + std::to_string(i), &floor->transform())->AddComponent<ItemPickandPlace>());
    bank.bankProperties.floorTilesParent = floor;
    BankManager::BankSavableData saved;
    saved.floorTilesTextureIds.assign(c.saved, 3);  // a paint id the catalog does not hold
    // Must come before InitializeBankData, which loads the tile list from this record; the steps
    // after it let the routine run.
    ASSERT_TRUE(SerializationManager::Save(saved, BankManager::BankSavableData::kKey));
    bank.StartRoutine(bank.InitializeBankData());
    Step(3);
    const auto& fitted = Record().floorTilesTextureIds;
    ASSERT_EQ(fitted.size(), static_cast<size_t>(c.tiles));
    for (int i = 0; i < c.tiles; ++i) {
      const int expected = i < static_cast<int>(c.saved) ? 3 : -1;
      EXPECT_EQ(fitted[static_cast<size_t>(i)], expected) << c.tiles << " tiles, " << c.saved << " saved";
      EXPECT_EQ(tiles[static_cast<size_t>(i)]->itemId, expected);
      EXPECT_EQ(tiles[static_cast<size_t>(i)]->indexInRoomList, i);
    }
  }
}

TEST_F(BankPointsTest, PaintingTilesCountsThemAndAnUnknownPaintIdIsKept) {
  StartGame();
  BankManager& bank = Bank();
  bank.bankProperties.floorTilesParent = nullptr;  // three tiles, as the list says
  Record().floorTilesTextureIds = {-1, -1, -1};
  // The list becomes -1, 4, -1, and the rejected index 7 adds nothing, so one tile counts as
  // painted. Despite its name, inactiveCountofFloorTiles holds the painted ones.
  bank.SetFloorTileItemId(1, 4);
  bank.SetFloorTileItemId(7, 4);  // no such tile: logged, nothing stored
  bank.DonePaintCountToShowOnUI();
  EXPECT_EQ(bank.inactiveCountofFloorTiles, 1);
  EXPECT_FALSE(bank.AreAllBankFloorTilesPainted());
  bank.SetFloorTileItemId(0, 2);
  bank.SetFloorTileItemId(2, 9);
  EXPECT_TRUE(bank.AreAllBankFloorTilesPainted());
  EXPECT_EQ(Events("GymfloorDone"), 1);
  // Ids from 0 upwards are paint and negative ones are not, so 0 and 5 count while -1 and -3 do
  // not.
  EXPECT_EQ(BankManager::PaintCount({-1, 0, 5, -3}), 2);
}

TEST_F(BankPointsTest, TheLoanChanceGrowsWithDocumentsAndScoreAndFallsWithoutCollateral) {
  struct Case {
    int score;
    int documents;
    bool collateralMissing;
    float chance;
  };
  // A score of 599 gives no chance even with all four documents, while 600 does without any. With
  // two documents each, going from 749 to 750 raises the chance from 0.7 to 0.8.
  const Case cases[] = {{599, 4, false, 0}, {800, 4, false, 0.9f}, {600, 0, true, 0.4f}, {750, 2, false, 0.8f}, {749, 2, false, 0.7f}};
  for (const Case& c : cases) {
    Loan loan;
    loan.creditScore = c.score;
    // Pointers to the four flags let a plain count set the first few of them, so a case may ask
    // for at most 4 documents.
    bool* docs[] = {&loan.hasID, &loan.hasIncomeProof, &loan.hasBankStatements, &loan.hasEmploymentVerification};
    for (int i = 0; i < c.documents; ++i) *docs[i] = true;
    loan.requiresCollateral = c.collateralMissing;
    EXPECT_NEAR(BankManager::ApprovalChance(loan), c.chance, 1e-5f) << c.score;
  }
  Loan refused;
  refused.creditScore = 599;
  auto* bank = engine().CreateObject("Hub")->AddComponent<BankManager>();
  // A zero chance must refuse every time, so the decision is repeated instead of being trusted
  // after one try.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(bank->EvaluateApproval(refused));
}

}  // namespace
