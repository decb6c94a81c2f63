// Bought bank furniture in the real game scene, placed through the player's buttons: chairs, an
// ATM and a ticket machine make the bank ready and come back after going Home with the ATM's
// balance; set-downs outside the bank or in the storage room; seats; ATM withdrawals, signs and
// refill requests; machines in use stay put.
#include <gtest/gtest.h>

#include "bank/atm_machine.h"
#include "bank/ticket_machine.h"
#include "core/game_controller.h"
#include "engine/core/engine.h"
#include "engine/core/script_runner.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/text.h"
#include "engine/input/input_system.h"
#include "premises/bank_chairs.h"
#include "premises/bank_props.h"
#include "premises/bank_trash_manager.h"
#include "premises/items_saving_manager.h"
#include "support/bank_scene_test.h"

using namespace game;
using engine::Vec3;
using testing_support::BankSceneTest;

namespace {

struct Ids {
  // Positions in the bank category of the store, as passed to GetItem. Placement events end with
  // the same pair: the bench, 3 and 0, logs BnkChairPlcd_1_3_0.
  int sub, item;
};
constexpr Ids kBench{3, 0}, kAtm{4, 0}, kTicket{5, 0}, kPlant{8, 0};

// A test calls OpenForFurniture first, then Buy, which leaves the new item in the hand, and then
// presses the place button through a script. Whether the item counts is read from several places
// that have to agree: the hand in GameController, isPlacedRight on the item's saving component,
// and the lists of the bank hub. Taps and scripts take the player's route, while calls made
// directly on a machine or chair group stand for what customers do.
class BankFurnitureTest : public BankSceneTest {
 protected:
  // A bought bank with its trash and dust already cleared, the player in the hall.
  void OpenForFurniture() {
    StartGame();
    BuyBank();
    // Leftover trash would keep the bank's progress on cleaning, and the tests expect it to ask
    // for furniture.
    Bank().totalDustBinTrash = Bank().totalMopTrash = 0;
    MovePlayerTo({0, 0, -3});
    Bank().UpdateAroundBankTrigger(true);
  }
  // Bought on the office computer: it arrives in the hand, in free placement.
  template <class T>
  T* Buy(Ids ids) {
    const ItemData* item = GameManager::instance->GetItem(CategoryName::Bank, ids.sub, ids.item);
    // Buy returns a value, so it cannot use ASSERT; it gives null on failure and callers check
    // that before going on.
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    // The price is added beforehand, so the purchase does not depend on how much cash the test has
    // left.
    Player().playerCash += item->itemPrice;
    Hud().shop.OnPurchaseItem(*item);
    // The purchase returns nothing, so the new item is picked up from the hand. Asking for a
    // component it lacks gives null.
    engine::GameObject* held = GameController::instance->currentPicketItem.get();
    EXPECT_NE(held, nullptr);
    return held ? held->GetComponent<T>() : nullptr;
  }
  // The place button, then a step aside so the next item goes down beside this one.
  void PlaceAndStepAside() {
    // The item gets 30 frames in the hand before the press and 2 after it for the set-down to
    // register.
    Run("frames 30\npress PlaceBtn\nframes 2\n");
    auto& input = engine::InputSystem::Of(engine());
    input.InjectKey(engine::Key::D, true);
    StepSeconds(0.6);
    // The key must be released, or the player would go on walking through the rest of the test.
    input.InjectKey(engine::Key::D, false);
    Step(5);
  }
  bool Held(const ItemPickandPlace* item) const {
    return GameController::instance->currentPicketItem.get() == item->gameObject();
  }
  // The text as it is stored, even if nothing shows it; DrawnHoverLine is the one that respects
  // visibility.
  const std::string& HoverLine() { return Hud().messages.hoverItemNameText.text; }
  // The hover line as the HUD draws it: empty while its text object is hidden.
  std::string DrawnHoverLine() {
    const engine::Text* label = Hud().messages.hoverItemNameText.label.get();
    return label && label->gameObject()->activeInHierarchy() ? std::string(label->text) : "";
  }
  // Runs a script to its end or its first refused line: empty when it all ran, else the refusal.
  std::string TryRun(const std::string& text) {
    // A script that does not parse is reported the same way as a refused line, so an empty result
    // means that it parsed and ran to its end.
    engine::ScriptRunner script;
    if (!script.Parse(text)) return script.error();
    while (script.Tick(engine()) == engine::ScriptRunner::Status::Running) Step();
    return script.error();
  }
};

TEST_F(BankFurnitureTest, ChairsAnAtmAndATicketMachinePlacedInTheHallMakeTheBankReadyAndComeBackAfterHome) {
  OpenForFurniture();
  // Read before the purchase, as the reward is judged by the difference.
  const int xp = Player().playerXP;
  auto* chairs = Buy<BankChairs>(kBench);
  ASSERT_NE(chairs, nullptr);
  PlaceAndStepAside();
  EXPECT_FALSE(Held(chairs)) << "set down in the bank, out of the hand";
  EXPECT_TRUE(chairs->itemsSavingProps->isPlacedRight);
  EXPECT_EQ(Events("BnkChairPlcd_1_3_0"), 1);
  EXPECT_GT(Player().playerXP, xp) << "the first set-down rewards XP";
  // The progress line names the next thing the bank lacks, so it moves on after each placement:
  // chairs, ATM, ticket machine, then opening.
  EXPECT_EQ(ProgressLine(), "Use the Store to order Atm Machine And Placed In Bank");

  auto* atm = Buy<AtmMachine>(kAtm);
  ASSERT_NE(atm, nullptr);
  EXPECT_EQ(atm->totalBalance, 300);
  PlaceAndStepAside();
  EXPECT_EQ(Events("BnkMchnPlcd_1_4_0"), 1);
  EXPECT_EQ(ProgressLine(), "Use the Store to order Ticket Machine And Placed In Bank");
  EXPECT_EQ(atm->totalBalanceText->text, " Cash:$300");

  auto* ticket = Buy<TicketMachine>(kTicket);
  ASSERT_NE(ticket, nullptr);
  PlaceAndStepAside();
  EXPECT_EQ(ProgressLine(), "Open  To Serve Customers");
  EXPECT_TRUE(Record().isBankReady);
  EXPECT_EQ(Bank().bankChairs.size(), 1u);
  EXPECT_EQ(Bank().AtmMachines.size(), 1u);
  EXPECT_EQ(Bank().TicketMachines.size(), 1u);
  // Copied out now, because the ATM object does not survive the change of scene.
  const Vec3 atmAt = atm->transform()->position();

  // Equal bounds turn the random amount into exactly 123, leaving 300 - 123 = 177 to be saved.
  atm->minDeduction = atm->maxDeduction = 123;  // one fixed withdrawal
  atm->DeductRandomAmount();
  Step(2);
  Run("press Home\nwait 4\n");
  // The menu is reached only when scene 0 is active and its loading panel has gone; entering the
  // game earlier could hit a screen still loading.
  ASSERT_TRUE(StepUntil([this] { return engine().activeSceneIndex() == 0 && GameManager::instance &&
                                        !GameManager::instance->loadingPanelActive; }));
  EnterGame();
  StepUntilStarted();
  // Furniture comes back through the saving manager, so the hub's lists are not meaningful until
  // it reports its data as ready.
  ASSERT_TRUE(StepUntil([] { return ItemsSavingManager::instance && ItemsSavingManager::instance->isDataInitialized; }));
  Step(5);
  ASSERT_EQ(Bank().AtmMachines.size(), 1u) << "restored as placed in the bank";
  EXPECT_EQ(Bank().TicketMachines.size(), 1u);
  EXPECT_EQ(Bank().bankChairs.size(), 1u);
  // Looked up afresh in the hub, since the earlier pointer belongs to the scene that was left.
  auto* restored = Bank().AtmMachines[0]->GetComponent<AtmMachine>();
  EXPECT_EQ(restored->totalBalance, 300 - 123) << "the saved balance, not the starting one";
  EXPECT_EQ(restored->itemsSavingProps->machineBalance, 300 - 123);
  EXPECT_NEAR(glm::distance(restored->transform()->position(), atmAt), 0, 1e-3f);
  // Cleared again as at the start, so readiness rests on the restored furniture alone.
  Bank().totalDustBinTrash = Bank().totalMopTrash = 0;
  Bank().UpdateAroundBankTrigger(true);
  Bank().CheckBankProgress(true);
  EXPECT_TRUE(Record().isBankReady);
}

TEST_F(BankFurnitureTest, APlacedChairPickedUpAndPlacedAgainIsRegisteredOnceAndRewardsNoMoreXp) {
  OpenForFurniture();
  auto* chairs = Buy<BankChairs>(kBench);
  ASSERT_NE(chairs, nullptr);
  PlaceAndStepAside();
  // Taken after the first set-down, so the reward already given is part of the baseline.
  const int xp = Player().playerXP;
  // An empty string from Tap means that the tap was accepted.
  ASSERT_EQ(Tap(chairs->gameObject()->name), "");
  EXPECT_TRUE(chairs->isObjectInteracting) << "picked up into free placement";
  // Picking up takes the group off the hub's list at once, and the second set-down must add it
  // back a single time.
  EXPECT_TRUE(Bank().bankChairs.empty()) << "a chair group being moved is not counted";
  EXPECT_FALSE(chairs->itemsSavingProps->isPlacedRight);
  Run("frames 30\npress PlaceBtn\nframes 5\n");
  EXPECT_EQ(Bank().bankChairs.size(), 1u);
  EXPECT_EQ(Player().playerXP, xp) << "XP once per item";
}

TEST_F(BankFurnitureTest, AChairSetDownOutsideTheBankIsUnregisteredAndInTheStorageRoomLeavesTheHand) {
  OpenForFurniture();
  MovePlayerTo({0, 0, -16});  // the street
  auto* outside = Buy<BankChairs>(kBench);
  ASSERT_NE(outside, nullptr);
  // PlaceAndStepAside is not used, because the item remains in the hand and would move with the
  // player.
  Run("frames 30\npress PlaceBtn\nframes 2\n");
  EXPECT_TRUE(Bank().bankChairs.empty());
  EXPECT_FALSE(outside->itemsSavingProps->isPlacedRight);
  EXPECT_TRUE(Held(outside)) << "outside any area it stays the held item";
  Run("frames 5\n");
  // The hand is emptied before the object is destroyed, so the next purchase starts without a
  // leftover item.
  GameController::instance->currentPicketItem = nullptr;
  engine::Destroy(outside->gameObject());

  MovePlayerTo({-14, 0, 13});  // bought while standing in the storage room, inside the bank's volume
  auto* stored = Buy<BankChairs>(kBench);
  ASSERT_NE(stored, nullptr);
  Run("frames 30\npress PlaceBtn\nframes 2\n");
  EXPECT_FALSE(Held(stored)) << "set down in the storage room: out of the hand";
  // The position is saved although the placement does not count for the bank; these are two
  // separate states.
  EXPECT_TRUE(stored->itemsSavingProps->positionSaved);
  EXPECT_FALSE(stored->itemsSavingProps->isPlacedRight);
  EXPECT_TRUE(Bank().bankChairs.empty());
  const Vec3 at = stored->transform()->position();
  // The player walks off and 30 frames pass, since an item still tied to the hand would have moved
  // along by then.
  MovePlayerTo({-12, 0, 16});
  Step(30);
  EXPECT_NEAR(glm::distance(stored->transform()->position(), at), 0, 0.05f) << "it does not follow the view";

  // The same result is expected when the purchase happens in the hall, so the place of the
  // set-down decides and not the place of the purchase.
  MovePlayerTo({-14, 0, 5});
  auto* carried = Buy<BankChairs>(kBench);
  ASSERT_NE(carried, nullptr);
  MovePlayerTo({-12, 0, 12});  // carried from the hall into the storage room, clear of the safes' open doors
  Run("frames 30\npress PlaceBtn\nframes 2\n");
  EXPECT_FALSE(Held(carried));
  EXPECT_TRUE(carried->itemsSavingProps->positionSaved);
  EXPECT_TRUE(Bank().bankChairs.empty()) << "nothing in the storage room counts for the bank";
}

TEST_F(BankFurnitureTest, AFullChairGroupIsInUseUntilASeatIsFreedAndItsTapFollowsTheHoverLine) {
  OpenForFurniture();
  auto* chairs = Buy<BankChairs>(kBench);
  ASSERT_NE(chairs, nullptr);
  PlaceAndStepAside();
  ASSERT_EQ(chairs->chairPlacers.size(), 2u);
  // Asking for a seat also takes it, so the order of these calls matters: seat 0, then seat 1,
  // then none, reported as null with -1.
  EXPECT_EQ(chairs->GetAvailableSittingPoint().second, 0);
  EXPECT_EQ(chairs->GetAvailableSittingPoint().second, 1);
  const auto none = chairs->GetAvailableSittingPoint();
  EXPECT_EQ(none.first, nullptr);
  EXPECT_EQ(none.second, -1);
  EXPECT_TRUE(chairs->ChairStatus());

  chairs->OnHoverItems();
  EXPECT_EQ(HoverLine(), "In Use Can't Pick Wooden Bench");
  ASSERT_EQ(Tap(chairs->gameObject()->name), "");
  // The tap itself is accepted; the refusal comes as a message, and the group stays in the hub.
  EXPECT_EQ(Message(), "Chair In Use");
  EXPECT_FALSE(Held(chairs));
  EXPECT_EQ(Bank().bankChairs.size(), 1u);

  // Freed in reverse order to show that one taken seat is enough to keep the whole group in use.
  Bank().FreeChairPoint(chairs->gameObject(), 1);
  EXPECT_TRUE(chairs->ChairStatus()) << "seat 0 is still taken";
  Bank().FreeChairPoint(chairs->gameObject(), 0);
  EXPECT_FALSE(chairs->ChairStatus());
  chairs->OnHoverItems();
  EXPECT_EQ(HoverLine(), "Tap To Pick Wooden Bench");
  ASSERT_EQ(Tap(chairs->gameObject()->name), "");
  EXPECT_TRUE(Held(chairs));
  EXPECT_TRUE(chairs->isObjectInteracting);
}

TEST_F(BankFurnitureTest, AWithdrawalTakesADrawInItsRangeCappedAtTheBalanceAndPaysThePlayerSixPercentMore) {
  OpenForFurniture();
  auto* atm = Buy<AtmMachine>(kAtm);
  ASSERT_NE(atm, nullptr);
  PlaceAndStepAside();
  struct Case {
    // Taken leaves the machine; earned is that plus 6 percent, with the fraction dropped. Taking
    // 30 adds 1.8, cut to 1, so 31; taking 99 adds 5.94, cut to 5, so 104.
    int balance, min, max, taken, earned;
  };
  const Case cases[] = {
      {30, 50, 100, 30, 31},   // capped at the balance
      {500, 99, 100, 99, 104},
      {500, 10, 11, 10, 10},   // the 6 % part rounds down to nothing
      {500, 60, 60, 60, 63},   // an empty range is a fixed amount
      {500, 70, 40, 70, 74},   // so is a reversed one
      {0, 50, 100, 0, 0},
      {-5, 50, 100, 0, 0},
  };
  for (const Case& c : cases) {
    atm->totalBalance = c.balance;
    atm->minDeduction = c.min;
    atm->maxDeduction = c.max;
    // Cash is compared as a difference, because it carries over from one case to the next.
    const int cash = Player().playerCash;
    EXPECT_EQ(atm->DeductRandomAmount(), c.taken) << c.balance << " " << c.min << ".." << c.max;
    EXPECT_EQ(Player().playerCash - cash, c.earned) << c.balance << " " << c.min << ".." << c.max;
    // An empty or negative balance is left as it was, so -5 stays -5.
    EXPECT_EQ(atm->totalBalance, c.balance - c.taken);
    EXPECT_EQ(atm->itemsSavingProps->machineBalance, atm->totalBalance);
  }
  atm->minDeduction = 50;
  atm->maxDeduction = 100;
  for (int i = 0; i < 200; ++i) {
    // Refilled before each draw and well above the upper bound, so the cap at the balance cannot
    // hide a draw outside the range.
    atm->totalBalance = 1000;
    const int taken = atm->DeductRandomAmount();
    ASSERT_GE(taken, 50);
    ASSERT_LT(taken, 100) << "the upper bound is excluded";
  }
}

TEST_F(BankFurnitureTest, EachEmptySpellAsksForOneRefillAndShowsTheEmptySign) {
  OpenForFurniture();
  auto* atm = Buy<AtmMachine>(kAtm);
  ASSERT_NE(atm, nullptr);
  PlaceAndStepAside();
  EXPECT_TRUE(atm->balanceCanvas->activeSelf());
  EXPECT_FALSE(atm->lowBalancePanel->activeSelf());
  for (int spell = 1; spell <= 2; ++spell) {
    // 1000 is more than the machine holds in either round, 300 at first and 50 in the second, so
    // one withdrawal empties it.
    atm->minDeduction = atm->maxDeduction = 1000;
    atm->DeductRandomAmount();
    // Ten frames with an empty machine would raise the count further if the request were repeated
    // each frame.
    Step(10);
    EXPECT_EQ(Events("AtmLowBlncd"), spell) << "once for the whole spell";
    EXPECT_EQ(ProgressLine(), AtmMachine::kRefillMessage);
    EXPECT_TRUE(atm->lowBalancePanel->activeSelf());
    EXPECT_FALSE(atm->balanceCanvas->activeSelf());
    // Any cash ends the spell, which is what allows the next emptying to ask again.
    atm->addCash(50);
    Step(2);
    EXPECT_TRUE(atm->balanceCanvas->activeSelf());
    EXPECT_EQ(atm->totalBalanceText->text, " Cash:$50");
  }
}

TEST_F(BankFurnitureTest, AMachineInUseIsNotPickedUpAndAFreeOneLeavesTheBankHubWhenPicked) {
  OpenForFurniture();
  auto* atm = Buy<AtmMachine>(kAtm);
  ASSERT_NE(atm, nullptr);
  PlaceAndStepAside();
  auto* ticket = Buy<TicketMachine>(kTicket);
  ASSERT_NE(ticket, nullptr);
  PlaceAndStepAside();
  // Asking for the serving point reserves it, so the ATM now counts as in use; the ticket machine
  // is marked directly.
  ASSERT_NE(atm->GetServingPoint().first, nullptr);
  ticket->OccupiedServingPoint();
  for (BankMachines* machine : std::initializer_list<BankMachines*>{atm, ticket}) {
    // The tap goes through, but the machine must stay where it is and keep its place in the hub.
    ASSERT_EQ(Tap(machine->gameObject()->name), "");
    EXPECT_FALSE(Held(machine));
    EXPECT_TRUE(machine->itemsSavingProps->isPlacedRight);
  }
  ticket->OnHoverItems();
  EXPECT_EQ(HoverLine(), "In Use Can't Pick Ticket Kiosk");
  EXPECT_EQ(Bank().bankMachines.size(), 2u);

  atm->FreeServingPoint();
  ASSERT_EQ(Tap(atm->gameObject()->name), "");
  EXPECT_TRUE(Held(atm));
  EXPECT_TRUE(atm->isObjectInteracting);
  EXPECT_TRUE(Bank().AtmMachines.empty()) << "a machine being moved is not counted";
  Run("frames 30\n");
  // Done between the wait and the press, so that a level-up screen does not get in the way of the
  // button.
  DismissLevelUp();
  Run("press PlaceBtn\nframes 5\n");
  EXPECT_EQ(Bank().AtmMachines.size(), 1u) << "placed again: registered once";
}

// The refill panel reached the way a player reaches it: the crosshair on the ATM, its refill
// button, two steps up and OK. Only an ATM the bank hub counts takes the cash.
TEST_F(BankFurnitureTest, OnlyAnAtmStandingInTheBankOffersARefillAndThePlayerPaysWhatItTook) {
  // Must come before OpenForFurniture, which starts the game.
  SeedFinishedTutorial();
  OpenForFurniture();
  struct Case {
    const char* what;
    Vec3 boughtAt;
    // Whether the refill button can be pressed; it is expected to match the hub's own answer for
    // the same ATM.
    bool offered;
  };
  const Case cases[] = {
      {"placed in the hall", {0, 0, -3}, true},
      {"set down in the storage room", {-14, 0, 13}, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    MovePlayerTo(c.boughtAt);
    auto* atm = Buy<AtmMachine>(kAtm);
    ASSERT_NE(atm, nullptr) << c.what;
    // The first ATM is still standing during the second case, so each gets a name of its own for
    // look-at to find.
    atm->gameObject()->name = "RefillProbe_" + std::to_string(n++);
    Run("frames 30\npress PlaceBtn\nframes 5\n");
    ASSERT_FALSE(Held(atm)) << c.what;
    EXPECT_EQ(Bank().IsRegisteredAtm(atm->gameObject()), c.offered) << c.what;
    // 650 covers the 200 asked for below, so a refusal cannot come from lack of money.
    const int cash = Player().playerCash = 650;
    const int balance = atm->totalBalance;
    const int loads = Events("CashAddedInAtm");
    Run("look-at " + atm->gameObject()->name + "\nframes 3\n");
    EXPECT_EQ(DrawnHoverLine(), "Tap To Pick " + atm->itemName) << c.what << ": the crosshair rests on it";

    // The script stops at its first refused line. For the stored ATM nothing may be paid, added or
    // logged.
    const std::string refused = TryRun("press RefillAtmButton\npress AtmPlus\npress AtmPlus\npress AtmOk\nframes 2\n");
    EXPECT_EQ(refused.empty(), c.offered) << c.what << ": " << refused;
    // Two steps up make 200: cash goes from 650 to 450 and the ATM's balance rises by the same
    // 200.
    const int paid = c.offered ? 200 : 0;
    EXPECT_EQ(Player().playerCash, cash - paid) << c.what;
    EXPECT_EQ(atm->totalBalance, balance + paid) << c.what;
    EXPECT_EQ(Events("CashAddedInAtm") - loads, c.offered ? 1 : 0) << c.what;
  }
}

// Fresh trash dropped on a spot that a placed item now covers would lie inside it, out of reach:
// it is taken away and its spot is free again. On the bare floor it stays.
TEST_F(BankFurnitureTest, TrashDroppedOntoAPlacedItemIsTakenAwayAndOnTheFloorItStays) {
  OpenForFurniture();
  BankTrashManager& trash = *BankTrashManager::instance;
  struct Case {
    const char* what;
    Ids item;  // sub-category -1: no item, the bare floor
    bool kept;
  };
  const Case cases[] = {
      {"an ATM", kAtm, false},
      {"a waiting bench", kBench, false},
      {"a decoration", kPlant, false},
      {"the bare floor", {-1, 0}, true},
  };
  // Any one spot would do; the last is simply moved to where each case needs it.
  const size_t spot = trash.trashSpawnPoints.size() - 1;
  for (const Case& c : cases) {
    trash.ClearAllTrash();
    // All other spots are marked as taken, which forces the random choice onto this one.
    for (size_t i = 0; i < trash.trashSpawnPoints.size(); ++i) trash.trashSpawnPoints[i].isOccupied = i != spot;
    // Used as it stands for the bare floor and replaced by the item's position in the other cases.
    Vec3 at{-3, 0.02f, -1};
    if (c.item.sub >= 0) {
      // The shared base type lets one call handle machines, benches and decorations alike.
      auto* item = Buy<ItemPickandPlace>(c.item);
      ASSERT_NE(item, nullptr) << c.what;
      PlaceAndStepAside();
      ASSERT_TRUE(item->itemsSavingProps->isPlacedRight) << c.what;
      at = item->transform()->position() + Vec3(0, 0.02f, 0);
    }
    trash.trashSpawnPoints[spot].spawnPoint->transform().SetPosition(at);
    trash.SpawnTrash(1);
    ASSERT_EQ(Bank().ActiveTrashInBank.size(), 1u) << c.what;
    // The trash is first spawned and counted, and only in the following frames is it found to lie
    // inside an item and removed.
    Step(3);
    EXPECT_EQ(Bank().ActiveTrashInBank.size(), c.kept ? 1u : 0u) << c.what;
    // Trash hangs under its spawn point, so the child count shows whether the object itself went
    // and not just its entry in the list.
    EXPECT_EQ(trash.trashSpawnPoints[spot].spawnPoint->transform().childCount(), c.kept ? 1u : 0u) << c.what;
    EXPECT_EQ(trash.trashSpawnPoints[spot].isOccupied, c.kept) << c.what << ": the spot can take trash again";
  }
}

TEST_F(BankFurnitureTest, ADecorationPlacedInTheBankIsNoChairGroup) {
  OpenForFurniture();
  auto* plant = Buy<BankProps>(kPlant);
  ASSERT_NE(plant, nullptr);
  PlaceAndStepAside();
  // Placed correctly like other furniture, yet entered in neither the chair list nor the machine
  // list.
  EXPECT_TRUE(plant->itemsSavingProps->isPlacedRight);
  EXPECT_FALSE(Held(plant));
  EXPECT_TRUE(Bank().bankChairs.empty());
  EXPECT_TRUE(Bank().bankMachines.empty());
  ASSERT_EQ(Tap(plant->gameObject()->name), "");
  EXPECT_TRUE(Held(plant)) << "decorations are picked up at any time";
}

}  // namespace
