// The bank hub's counters: seats for visitors, look-ups by id, unlocking for cash or by rewarded
// videos, the staff work places they open and the staff registered at them.
#include <string>

#include "bank/bank_manager.h"
#include "bank/bank_reception_computer.h"
#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/graphics/text_mesh.h"
#include "premises/unlock_counter_by_ads.h"
#include "staff/employee_manager.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"

namespace game {

namespace {
// Seats visitors at open counters and turns locked counters into working ones. The state and price
// of each counter live in posCounters, while bankCounter holds the objects that carry the
// reception computers; some methods take a list position and others a counterId, so check which
// one a method compares. Cash and video purchases meet in UnlockCounter, which adds the index to
// the bank record, and RestoreSavedCounters reopens counters from that record. OnAdWatchSuccess
// counts videos, and OnLevelUpdate turns the count into a price cut. Staff work places open
// through OpenWorkPlaceFor, whichever path asked for them.
constexpr int kStaffedCounters = 4;
// Indexed by counter position, so the order must stay in step with the cases of
// WorkPlaceConditionHolds.
constexpr EmployeeType kCounterRoles[kStaffedCounters] = {EmployeeType::ServiceOfficer, EmployeeType::CashierOfficer,
                                                           EmployeeType::Teller, EmployeeType::OperationsOfficer};

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void BankManager::BankPosCounters::ReadFields(engine::FieldReader& f) {
  f("counterId", counterId)("Reception", Reception)("requiredLevelToUnlock", requiredLevelToUnlock)("Cost", Cost);
  // Keeps the full price before video discounts change Cost; it has to follow the read of Cost
  // above.
  authoredCost = Cost;
  f("isActive", isActive)("lockImage", lockImage)("lockBtnImgs", lockBtnImgs)("lockPriceTexts", lockPriceTexts);
  f("unlockByAdCollider", unlockByAdCollider)("totalAdsWatchedToUnlockCounterText", totalAdsWatchedToUnlockCounterText);
  f("unlockRoomByAdsButton", unlockRoomByAdsButton)("servingPoint", servingPoint)("cashier", cashier)("action", action);
}

// Claims the seat as well as returning it: a second call gives null until ReleaseServingPoint
// runs, so don't call it just to look.
engine::Transform* BankManager::BankPosCounters::GetServingPoint() {
  if (isOccupied || !isActive || !servingPoint) return nullptr;
  isOccupied = true;
  return &servingPoint->transform();
}

UnlockCounterByAds* BankManager::BankPosCounters::AdPoint() const {
  return unlockByAdCollider ? unlockByAdCollider->GetComponent<UnlockCounterByAds>() : nullptr;
}

// The pointer goes straight into posCounters, so don't hold it across a change to that list. The
// caller's name is there for the warning.
BankManager::BankPosCounters* BankManager::CounterAt(int index, const char* caller) {
  if (index >= 0 && index < static_cast<int>(posCounters.size())) return &posCounters[static_cast<size_t>(index)];
  engine::log::Warning("{}: no counter {} (the bank has {})", caller, index, posCounters.size());
  return nullptr;
}

// ---- seats ----

std::pair<engine::Transform*, int> BankManager::GetCounterPoint() {
  // Stopping at the shorter list makes the returned index valid in both bankCounter and
  // posCounters.
  const size_t n = std::min(bankCounter.size(), posCounters.size());
  // The loop returns at the first seat it claims, so one call never occupies two. The visitor must
  // hand the index back to ReleaseServingPoint.
  for (size_t i = 0; i < n; ++i)
    if (engine::Transform* seat = posCounters[i].GetServingPoint()) return {seat, static_cast<int>(i)};
  return {nullptr, -1};
}

void BankManager::ReleaseServingPoint(int index) {
  if (BankPosCounters* counter = CounterAt(index, "ReleaseServingPoint")) counter->ReleaseServingPoint();
}

// ---- look-ups by id ----

bool BankManager::CheckCounterIsActive(int id) const {
  for (const auto& c : posCounters)
    if (c.counterId == id && c.isActive) return true;
  return false;
}

// Gives -1 when no counter with this id has a Reception. If ids repeat, the last match wins.
int BankManager::GetCounterType(int id) const {
  int type = -1;
  for (const auto& c : posCounters)
    if (c.counterId == id && c.Reception) type = static_cast<int>(c.Reception->counterType);
  return type;
}

// Compares the id held by the computer component, not the one in posCounters. Empty entries and
// objects without a computer are passed over.
engine::GameObject* BankManager::GetCounter(int id) const {
  engine::GameObject* found = nullptr;
  for (const auto& entry : bankCounter)
    if (const auto* computer = entry ? entry->GetComponent<BankReceptionComputer>() : nullptr; computer && computer->counterId == id)
      found = entry;
  return found;
}

// The occupied table is a counter id, so it is looked up as one, whatever order the list has.
engine::GameObject* BankManager::GetCurrentLoanCounterOccupiedByPlayer() const {
  if (currentlyPlayerOccupiedTable < 0) return nullptr;
  return GetCounter(currentlyPlayerOccupiedTable);
}

// Takes a position in bankCounter, unlike GetCounter, which takes an id. An entry without a
// computer component is ignored without a warning.
void BankManager::IDPanelCheck(int index) {
  if (index < 0 || index >= static_cast<int>(bankCounter.size()) || !bankCounter[static_cast<size_t>(index)]) {
    engine::log::Warning("IDPanelCheck: no counter computer {}", index);
    return;
  }
  if (auto* computer = bankCounter[static_cast<size_t>(index)]->GetComponent<BankReceptionComputer>())
    computer->HandleIDVerification();
}

// Gives each computer its position in posCounters as its id, and GetCounter then searches by that
// value. The counterId stored in posCounters itself is left as it was.
void BankManager::SetCountersIds() {
  for (size_t i = 0; i < posCounters.size(); ++i)
    if (posCounters[i].Reception) posCounters[i].Reception->counterId = static_cast<int>(i);
}

// ---- staff work places ----

bool BankManager::WorkPlaceConditionHolds(int index) const {
  // Without a bank record no work place qualifies. Counter 0 depends on how many accounts were
  // opened, the next three on their own flags in the record.
  if (!bankSaveableData) return false;
  const BankSavableData& d = *bankSaveableData;
  switch (index) {
    case 0: return d.OpenAccCustomerServed >= kAccountsToUnlockCounters;
    case 1: return d.CounterReadyForCashierOfficer;
    case 2: return d.CounterReadyForTeller;
    case 3: return d.CounterReadyForOpOfficer;
    default: return false;
  }
}

void BankManager::OpenWorkPlaceFor(int index, bool unlocked) {
  // The range test comes first because index also picks the role from kCounterRoles. A condition
  // that does not hold yet makes the call do nothing, so it can be repeated later through
  // CounterUnlockForEmployee.
  if (index < 0 || index >= kStaffedCounters || !WorkPlaceConditionHolds(index) || !EmployeeManager::Instance) return;
  EmployeeManager::Instance->SetDeptWorkPlaceLockState(kCounterRoles[index], 0, unlocked);
}

void BankManager::CounterUnlockForEmployee(int i) { OpenWorkPlaceFor(i, true); }

// Reopens counters without charging cash, giving XP or logging a purchase. An index that appears
// twice in the record just sets the same state again.
void BankManager::RestoreSavedCounters() {
  if (!bankSaveableData) return;
  for (int index : bankSaveableData->activeCountersIndex) {
    // A record may name a counter the bank doesn't have; skipping it keeps the indexing below in
    // bounds and still restores the rest.
    if (index < 0 || index >= static_cast<int>(posCounters.size())) {
      engine::log::Warning("Bank record: saved counter {} is not one of the {} counters; skipped", index, posCounters.size());
      continue;
    }
    BankPosCounters& counter = posCounters[static_cast<size_t>(index)];
    counter.isActive = true;
    // Seats start out free, whatever the flag held before.
    counter.isOccupied = false;
    OpenWorkPlaceFor(index, counter.isActive);
  }
}

// A null cashier is logged and then stored, so the counter ends up with none. Only the first
// counter with this id is changed.
void BankManager::AddCashierToCounter(int id, engine::GameObject* cashier) {
  if (!cashier) engine::log::Warning("cashier is null");
  for (auto& c : posCounters)
    if (c.counterId == id) {
      c.cashier = cashier;
      return;
    }
}

void BankManager::RemoveCashierFromCounter(int id) {
  for (auto& c : posCounters)
    if (c.counterId == id) c.cashier = nullptr;
}

engine::GameObject* BankManager::GiveCashierRef(int id) const {
  for (const auto& c : posCounters)
    if (c.counterId == id) return c.cashier;
  return nullptr;
}

void BankManager::DisableCashierRV(int) { SetShown(RvCashierOfficer, false); }

// ---- lock signs ----

void BankManager::UpdateCashCountersLockState() {
  // Read once, so all signs are judged against the same level.
  const int level = PlayerLevel();
  for (auto& c : posCounters) {
    SetShown(c.lockImage, !c.isActive);
    const bool reached = level >= c.requiredLevelToUnlock;
    // Buttons and price texts are paired by position; a button beyond the end of the texts gets
    // null for its text. The price shown is the current Cost, after any video discount.
    for (size_t i = 0; i < c.lockBtnImgs.size(); ++i)
      SetLockLook(c.lockBtnImgs[i], i < c.lockPriceTexts.size() ? c.lockPriceTexts[i].get() : nullptr, reached,
                  "$" + std::to_string(c.Cost), "Level " + std::to_string(c.requiredLevelToUnlock));
  }
}

// ---- unlocking ----

bool BankManager::UnlockCashCounter(int counterIndex) { return UnlockCounter(counterIndex, true); }

// Shared by both ways of buying. All refusals come before the first change, so a failed attempt
// leaves the record, the counter and the player's cash untouched. For example, a 500 counter
// bought for cash takes 500 and gives 250 XP, while by videos it takes and gives neither.
bool BankManager::UnlockCounter(int counterIndex, bool forCash) {
  if (!bankSaveableData || !bankSaveableData->isBankPurchased) {
    ShowInstruction("Unlock Bank First!");
    return false;
  }
  BankPosCounters* counter = CounterAt(counterIndex, forCash ? "UnlockCashCounter" : "OnPurchaseCounterByAd");
  // Refusing an open counter keeps its index from entering the record twice and its price from
  // being charged again.
  if (!counter || counter->isActive) return false;
  const std::string index = std::to_string(counterIndex);
  if (PlayerLevel() < counter->requiredLevelToUnlock) {
    if (HudMessages::instance)
      HudMessages::instance->EnablePopupNotification(
          "Bank Will Unlock At Level " + std::to_string(counter->requiredLevelToUnlock), 2);
    LogEvent("CcUnlkBfLev_" + index);
    return false;
  }
  // Counter 0 comes with the bank and takes no cash, so what the purchase left cannot refuse it.
  if (forCash && counterIndex != 0 && PlayerCash() < counter->Cost) {
    if (HudMessages::instance) HudMessages::instance->EnableNoCashPanel();
    LogEvent("NoCshCcMchn_" + index);
    return false;
  }
  // This list is what RestoreSavedCounters reads to reopen the counter.
  bankSaveableData->activeCountersIndex.push_back(counterIndex);
  counter->isActive = true;
  SetShown(counter->lockImage, false);
  SetShown(counter->unlockByAdCollider, false);
  SetShown(counter->unlockRoomByAdsButton, false);
  OpenWorkPlaceFor(counterIndex, true);
  if (forCash) {
    // Half the current price, rounded down: 501 gives 250. Counter 0 earns XP here too, although
    // it costs no cash.
    const int xp = counter->Cost / 2;
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp);
    if (HudCounters::instance) HudCounters::instance->UpdateXP(xp);
    if (counterIndex != 0) {
      if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-counter->Cost);
      if (HudCounters::instance) HudCounters::instance->UpdateCurrency(-counter->Cost);
    }
  }
  if (counterIndex != 0) ShowInstruction("Bank Cash Counter Unlocked!");
  if (forCash) LogEvent("Cc_" + index + "_prchsd");
  return true;
}

void BankManager::OnLevelUpdate() {
  const int level = PlayerLevel();
  for (auto& c : posCounters) {
    const bool reached = level >= c.requiredLevelToUnlock;
    // An unlocked counter has nothing left to unlock by videos.
    SetShown(c.unlockByAdCollider, reached && !c.isActive);
    SetShown(c.unlockRoomByAdsButton, reached && !c.isActive);
    UnlockCounterByAds* ads = c.AdPoint();
    if (!reached || !ads) continue;
    if (c.totalAdsWatchedToUnlockCounterText)
      c.totalAdsWatchedToUnlockCounterText->text = std::to_string(ads->requiredRVToUnlocked - c.totalAdsWatchedForCounterUnlock);
    // Whole-number division drops the remainder: 1000 over 3 videos makes 333 each. The test for a
    // positive count prevents a division by zero.
    ads->unitPricePerAd = ads->requiredRVToUnlocked > 0 ? c.authoredCost / ads->requiredRVToUnlocked : 0;
    // The price starts over from the full one because the reduction below covers all videos
    // watched so far, not just the latest.
    c.Cost = c.authoredCost;
    ResetUnlockPrice(ads->unitPricePerAd * c.totalAdsWatchedForCounterUnlock, c.counterId);
  }
}

// Counts the video and leaves price and text alone; OnLevelUpdate works those out from the new
// count.
void BankManager::OnAdWatchSuccess(int index) {
  if (BankPosCounters* c = CounterAt(index, "OnAdWatchSuccess")) ++c->totalAdsWatchedForCounterUnlock;
}

int BankManager::GetTotalAdsWatchedToUnlockCounter(int index) const {
  if (index < 0 || index >= static_cast<int>(posCounters.size())) return 0;
  return posCounters[static_cast<size_t>(index)].totalAdsWatchedForCounterUnlock;
}

// Subtracts from the current Cost, so repeated calls add up unless Cost is reset first, as
// OnLevelUpdate does.
void BankManager::ResetUnlockPrice(int priceToReduce, int index) {
  BankPosCounters* c = CounterAt(index, "ResetUnlockPrice");
  if (!c) return;
  c->Cost -= priceToReduce;
  for (auto& text : c->lockPriceTexts)
    if (text) text->text = "$" + std::to_string(c->Cost);
}

void BankManager::OnPurchaseCounterByAd(int index) {
  // Checked before UnlockCounter so that a bad index is logged even while the bank is not yet
  // bought.
  if (!CounterAt(index, "OnPurchaseCounterByAd")) return;
  UnlockCounter(index, false);
}

}  // namespace game
