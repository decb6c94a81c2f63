// The bank hub's registries: machines, chair groups, the places handed out to visitors, ATM
// top-ups, trash after served visitors, painted tiles, and the loan rule.
#include <algorithm>

#include "bank/atm_machine.h"
#include "bank/bank_customer_manager.h"
#include "bank/bank_manager.h"
#include "bank/ticket_machine.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_controller.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "premises/bank_chairs.h"
#include "premises/bank_trash_manager.h"
#include "ui/game_tutorial_manager.h"

namespace game {

namespace {
// Keeps track of what stands in the bank and hands its places to visitors and staff. Machines are
// listed in bankMachines and again in AtmMachines or TicketMachines, and places are identified by
// a position in one of these lists, which shifts when an earlier entry is removed. Methods that
// add new items trigger the progress check, while the variants for saved items leave it out. Paint
// is kept in the bank record as one id per tile, -1 meaning unpainted, and RestoreTiles puts it
// back on the tile objects. Trash drops and loan approval follow fixed thresholds.
constexpr int kServedPerTrashDrop = 20;
constexpr int kTrashPerDrop = 7;
constexpr int kLowAtmBalance = 100;
constexpr int kTutorialAtmTopUp = 10;

// Gives null for a bad index, an empty entry or an object without the component, so callers need a
// single test.
template <class T>
T* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return nullptr;
  return list[static_cast<size_t>(index)]->GetComponent<T>();
}

bool Contains(const std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == object; });
}

// A machine without a BankMachines component counts as an ATM.
MachineType TypeOf(const engine::GameObject* machine) {
  const auto* m = machine ? machine->GetComponent<BankMachines>() : nullptr;
  return m ? m->machineType : MachineType::AtmMachine;
}
}  // namespace

// Passing null would erase the empty entries, so callers check the object first.
void BankManager::RemoveFrom(std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object) {
  std::erase_if(list, [&](const auto& r) { return r.get() == object; });
}

// ---- machines ----

void BankManager::AddSavedMachine(engine::GameObject* machine) {
  // The duplicate test looks at bankMachines alone, which is enough because both lists are filled
  // together here.
  if (!machine || Contains(bankMachines, machine)) return;
  bankMachines.push_back(machine);
  (TypeOf(machine) == MachineType::AtmMachine ? AtmMachines : TicketMachines).push_back(machine);
}

void BankManager::AddNewMachine(engine::GameObject* machine) {
  // A null or already listed machine is not added, but the progress check still runs.
  AddSavedMachine(machine);
  CheckBankProgress(true);
}

void BankManager::RemoveMachine(engine::GameObject* machine) {
  if (!machine) return;
  // A registered machine is in bankMachines and in one of the lists by type, so each list is
  // searched.
  for (auto* list : {&bankMachines, &AtmMachines, &TicketMachines}) {
    if (!Contains(*list, machine)) continue;
    RemoveFrom(*list, machine);
    CheckBankProgress(true);
  }
}

// All three keys must match; the first such machine is returned.
engine::GameObject* BankManager::GetBankMachine(int mainCat, int subID, int itemID) const {
  for (const auto& m : bankMachines) {
    const auto* item = m ? m->GetComponent<ItemPickandPlace>() : nullptr;
    if (item && static_cast<int>(item->mainCat) == mainCat && item->SubCatId == subID && item->itemId == itemID) return m;
  }
  return nullptr;
}

// ---- chair groups ----

void BankManager::AddSavedBankChairs(engine::GameObject* group) {
  if (group && !Contains(bankChairs, group)) bankChairs.push_back(group);
}

void BankManager::AddNewBankChairs(engine::GameObject* group) {
  AddSavedBankChairs(group);
  CheckBankProgress(true);
}

void BankManager::RemoveBankChairs(engine::GameObject* group) {
  if (!group || !Contains(bankChairs, group)) return;
  RemoveFrom(bankChairs, group);
  CheckBankProgress(true);
}

// ---- places for visitors ----

std::pair<engine::Transform*, int> BankManager::CheckTicketMachinePoint() const {
  for (size_t i = 0; i < TicketMachines.size(); ++i)
    if (const auto* machine = At<TicketMachine>(TicketMachines, static_cast<int>(i)))
      if (engine::Transform* point = machine->CheckServingPoint()) return {point, static_cast<int>(i)};
  return {nullptr, -1};
}

void BankManager::occupieTicketPoint(int x) {
  if (auto* machine = At<TicketMachine>(TicketMachines, x)) machine->OccupiedServingPoint();
}

void BankManager::freeTicketMachinePoint(int index) {
  if (auto* machine = At<TicketMachine>(TicketMachines, index)) machine->FreeServingPoint();
}

// Frees by object, which still works after a removal has shifted the positions in TicketMachines.
void BankManager::freeTicketMachinePoint(engine::GameObject* machine) {
  if (auto* ticket = machine ? machine->GetComponent<TicketMachine>() : nullptr) ticket->FreeServingPoint();
}

std::tuple<engine::Transform*, int, engine::GameObject*> BankManager::GetAtmMachinePoint() {
  GameTutorialManager* tutorial = GameTutorialManager::instance;
  // Visitors get no ATM until this tutorial step is complete, nor while there is no tutorial
  // manager.
  if (!tutorial || !tutorial->IsAreaTutorialComplete("Serve_BankCustomer")) return {nullptr, -1, nullptr};
  for (size_t i = 0; i < AtmMachines.size(); ++i) {
    auto* atm = At<AtmMachine>(AtmMachines, static_cast<int>(i));
    if (!atm) continue;
    // The object is returned beside the index so that the place can be freed even if the list has
    // changed by then.
    if (auto [point, taken] = atm->GetServingPoint(); point) return {point, static_cast<int>(i), taken->gameObject()};
  }
  return {nullptr, -1, nullptr};
}

void BankManager::freeAtmMachinePoint(int index) {
  if (auto* atm = At<AtmMachine>(AtmMachines, index)) atm->FreeServingPoint();
}

void BankManager::freeAtmMachinePoint(engine::GameObject* atm) {
  if (auto* machine = atm ? atm->GetComponent<AtmMachine>() : nullptr) machine->FreeServingPoint();
}

// Returns the seat, the position of its group in bankChairs and the seat's number inside that
// group. FreeChairPoint needs both numbers back.
std::tuple<engine::Transform*, int, int> BankManager::GetChairPoint() {
  for (size_t i = 0; i < bankChairs.size(); ++i) {
    auto* group = At<BankChairs>(bankChairs, static_cast<int>(i));
    if (!group) continue;
    if (auto [seat, sub] = group->GetAvailableSittingPoint(); seat) return {seat, static_cast<int>(i), sub};
  }
  return {nullptr, -1, -1};
}

void BankManager::FreeChairPoint(int p, int subIndex) {
  auto* group = At<BankChairs>(bankChairs, p);
  if (!group) {
    engine::log::Warning("FreeChairPoint: no chair group {}", p);
    return;
  }
  FreeChairPoint(group->gameObject(), subIndex);
}

void BankManager::FreeChairPoint(engine::GameObject* group, int subIndex) {
  auto* chairs = group ? group->GetComponent<BankChairs>() : nullptr;
  if (!chairs) return;
  chairs->FreeChairPoint(subIndex);
  // Must follow the release so that the status is judged with this seat already free.
  chairs->CheckchairInUseStatus();
}

// Works from the visitors, not the chairs: one live entry in activeCustomers is enough to set
// AllChairsInUse. With no spawner the flag becomes false.
void BankManager::CheckAllChairsAreFree() {
  const BankCustomerManager* spawner = bankCustomerManager ? bankCustomerManager.get() : BankCustomerManager::instance;
  AllChairsInUse = spawner && std::any_of(spawner->activeCustomers.begin(), spawner->activeCustomers.end(),
                                          [](const auto& c) { return static_cast<bool>(c); });
}

// ---- ATM top-ups ----

std::optional<int> BankManager::onHoverAtm(int cash) {
  std::optional<int> taken;
  for (const auto& m : AtmMachines) {
    auto* atm = m ? m->GetComponent<AtmMachine>() : nullptr;
    if (!atm || !atm->OnHover) continue;
    taken = taken.value_or(0) + atm->addCash(cash);
  }
  return taken;
}

// The null test matters because Contains would otherwise match an empty entry in the list.
bool BankManager::IsRegisteredAtm(const engine::GameObject* atm) const { return atm && Contains(AtmMachines, atm); }

void BankManager::AddBalanceAtmForTutorial() {
  // Walks all machines and lets the component test drop the ticket machines. An ATM holding 0 gets
  // 10; one holding 5 is left alone.
  for (const auto& m : bankMachines)
    if (auto* atm = m ? m->GetComponent<AtmMachine>() : nullptr; atm && atm->totalBalance <= 0) atm->addCash(kTutorialAtmTopUp);
}

// Finds an ATM for an employee to refill: the player needs at least 100 in cash and the machine
// must hold less than 100, so 99 qualifies and 100 does not.
AtmMachine* BankManager::GetATMachineWithLowBalance() {
  for (size_t i = 0; i < AtmMachines.size(); ++i) {
    if (PlayerCash() < kLowAtmBalance) continue;
    auto* atm = At<AtmMachine>(AtmMachines, static_cast<int>(i));
    if (!atm || atm->totalBalance >= kLowAtmBalance || atm->inEmployeeUse) continue;
    // Reserves the machine so that a second employee is not sent to it. Whoever takes it must
    // clear the flag afterwards, or it won't be offered again.
    atm->inEmployeeUse = true;
    return atm;
  }
  return nullptr;
}

// ---- trash ----

void BankManager::CheckTrashStatus() {
  if (!bankSaveableData) return;
  // Calls 1 to 19 of a round stop here; the 20th resets the count and asks for 7 pieces of trash.
  // The count restarts even if there is no trash manager.
  if (++bankSaveableData->TotalCustomerServed < kServedPerTrashDrop) return;
  bankSaveableData->TotalCustomerServed = 0;
  if (BankTrashManager::instance) BankTrashManager::instance->SpawnTrash(kTrashPerDrop);
  bankDirty = true;
}

// ---- painted tiles ----

namespace {
// Entry i of a saved list belongs to tile i: fit the list to the tiles there are now.
void FitToTiles(std::vector<int>& list, int tiles) { list.resize(static_cast<size_t>(std::max(tiles, 0)), -1); }

void RestoreTileList(std::vector<int>& list, engine::GameObject* parent) {
  if (!parent) return;
  const int tiles = parent->transform().childCount();
  // Makes the indexing below valid: a saved list of one id, 4, becomes 4, -1, -1 for three tiles,
  // and extra entries are cut off.
  FitToTiles(list, tiles);
  for (int i = 0; i < tiles; ++i) {
    auto* tile = parent->transform().GetChild(i)->gameObject()->GetComponent<ItemPickandPlace>();
    if (!tile) continue;
    const int paint = list[static_cast<size_t>(i)];
    // Tells the tile which entry of the saved list is its own.
    tile->indexInRoomList = i;
    tile->itemId = paint;
    if (paint < 0 || !GameManager::instance) continue;
    // An id that the item lookup doesn't know leaves the tile carrying that id without being
    // spawned.
    if (const ItemData* item = GameManager::instance->GetItem(tile->mainCat, tile->SubCatId, paint)) {
      tile->OnSpawnItem();
      tile->itemId = item->itemID;
    }
  }
}
}  // namespace

void BankManager::RestoreTiles() {
  if (!bankSaveableData) return;
  RestoreTileList(bankSaveableData->floorTilesTextureIds, bankProperties.floorTilesParent);
  RestoreTileList(bankSaveableData->wallTilesTextureIds, bankProperties.wallTilesParent);
}

// The list is never grown here, so RestoreTiles must have fitted it to the tiles first. The sound
// plays only when a tile was really painted.
void BankManager::SetTileItemId(std::vector<int>& list, int index, int itemId, const char* which) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    engine::log::Warning("No {} tile {} to paint (there are {})", which, index, list.size());
    return;
  }
  list[static_cast<size_t>(index)] = itemId;
  SoundController::Play(bankProperties.paintToolSound);
}

void BankManager::SetFloorTileItemId(int indicaterId, int itemId) {
  if (bankSaveableData) SetTileItemId(bankSaveableData->floorTilesTextureIds, indicaterId, itemId, "floor");
}

void BankManager::SetWallTileItemId(int indicaterId, int itemId) {
  if (bankSaveableData) SetTileItemId(bankSaveableData->wallTilesTextureIds, indicaterId, itemId, "wall");
}

// Id 0 is a valid paint, so 4, -1, 0 counts as two painted tiles.
int BankManager::PaintCount(const std::vector<int>& list) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](int id) { return id >= 0; }));
}

void BankManager::DonePaintCountToShowOnUI() {
  // Despite its name, the field receives the number of painted tiles.
  if (bankSaveableData) inactiveCountofFloorTiles = PaintCount(bankSaveableData->floorTilesTextureIds);
}

void BankManager::DoneWallPaintCountToShowOnUI() {
  if (bankSaveableData) inactiveCountofwallTiles = PaintCount(bankSaveableData->wallTilesTextureIds);
}

bool BankManager::AllTilesPainted(const std::vector<int>& list, engine::GameObject* parent, const char* event) {
  // Counting the real tiles makes a list that is too short read as unpainted. Without a parent the
  // list's own length is used, and with no tiles at all the answer is true.
  const int tiles = parent ? parent->transform().childCount() : static_cast<int>(list.size());
  for (int i = 0; i < tiles; ++i)
    if (i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] < 0) return false;
  // Logged on each call that finds the job complete, not just the first.
  LogEvent(event);
  return true;
}

bool BankManager::AreAllBankFloorTilesPainted() {
  return bankSaveableData &&
         AllTilesPainted(bankSaveableData->floorTilesTextureIds, bankProperties.floorTilesParent, "GymfloorDone");
}

bool BankManager::AreAllBankWallTilesPainted() {
  return bankSaveableData &&
         AllTilesPainted(bankSaveableData->wallTilesTextureIds, bankProperties.wallTilesParent, "bankWallPaintDone");
}

// ---- loans ----

float BankManager::ApprovalChance(const Loan& loan) {
  if (loan.creditScore < 600) return 0;
  float chance = 0.6f;
  for (bool document : {loan.hasID, loan.hasIncomeProof, loan.hasBankStatements, loan.hasEmploymentVerification})
    if (document) chance += 0.05f;
  if (loan.creditScore >= 750) chance += 0.1f;
  if (loan.requiresCollateral && !loan.collateralProvided) chance -= 0.2f;
  return chance;
}

bool BankManager::EvaluateApproval(const Loan& loan) const {
  // Needed although the chance is already 0 for such scores, because a draw of exactly 0 would
  // pass the comparison below.
  if (loan.creditScore < 600) return false;
  // Draws anew on each call, so ask once per loan and keep the answer.
  return engine::Random::value() <= ApprovalChance(loan);
}

}  // namespace game
