// The till's checkout: belt, bill, change with confirm, card keypad with OK, and the next shopper.
#include "store/cash_counter_manager.h"

#include <algorithm>
#include <cmath>

#include "core/game_events.h"
#include "core/game_manager.h"
#include "core/sound_controller.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/camera.h"
#include "premises/controlsmanager.h"
#include "staff/employee.h"
#include "store/countercamera.h"
#include "store/store_random.h"
#include "store/super_store_customer.h"
#include "store/super_store_pos.h"
#include "store/super_store_manager.h"
#include "store/till_objects.h"
#include "ui/hud_counters.h"
#include "ui/hud_messages.h"
#include "ui/hud_till.h"
#include "ui/hud_button_sound.h"

namespace game {

// Runs one till's checkout as a state machine: CollectingItem while products are scanned,
// PaymentMode once none are left, CardBilling or CashBilling by the shopper's method, then
// CollectingItem again. AcceptWishList fills the belt, AddTotalBill raises the bill and
// UpdateAndCheckTotalItemsScanned counts the products down. The change and keypad handlers compare
// the player's amount with the bill and call ServeCustomer on a match, while a cashier gets there
// through OnCashierCheckOut without that comparison. Entering and leaving the till pass control
// between the walking player and the counter camera.
REGISTER_COMPONENT(CashCounterManager);

namespace {

constexpr float kLeaveSpeed = 4.5f;
const engine::Color kRight{0.2f, 0.85f, 0.3f, 1};
const engine::Color kWrong{0.9f, 0.2f, 0.2f, 1};

void Line(const std::string& text) {
  ShowInstruction(text);
}

SuperStoreManager* Hub() { return SuperStoreManager::instance; }

// Shifts x and z separately by up to radius, so points fall in a square around the centre, and
// keeps the height.
engine::Vec3 Scatter(engine::Vec3 at, float radius) {
  return at + engine::Vec3(StoreRandom().Range(-radius, radius), 0, StoreRandom().Range(-radius, radius));
}

}  // namespace

void ExchangeCurrency::ReadFields(engine::FieldReader& f) {
  f("currencyValue", currencyValue)("spawnPosition", spawnPosition)("spawnNote", spawnNote)("isCent", isCent);
  engine::AudioClip::Read(f, "currencySound", currencySound);
}

void CashCounterManager::ReadFields(engine::FieldReader& f) {
  f("CashCounterCam", CashCounterCam)("exchangedCurrencies", exchangedCurrencies);
  f("customerObjectsSpawnPoints", customerObjectsSpawnPoints)("moneyTreyPos", moneyTreyPos);
  f("CustomerCartItemsCreationPoint", CustomerCartItemsCreationPoint);
  f("CustomerCartItemsDestructionPoint", CustomerCartItemsDestructionPoint);
  f("totalBillAmountScreen", totalBillAmountScreen)("cashBillingScreen", cashBillingScreen);
  f("totalBillAmountText", totalBillAmountText)("amountGivenByCustomer", amountGivenByCustomer);
  f("totalChangeRequiredByCustomer", totalChangeRequiredByCustomer)("totalChangeGiventoCustomer", totalChangeGiventoCustomer);
  f("cashBillingTotalBillText", cashBillingTotalBillText)("itemPricePrefab", itemPricePrefab);
  f("totalCustomerNeedtoServeForCashierRV", totalCustomerNeedtoServeForCashierRV)("rvCashier", rvCashier);
  f("rvCashierSpawnedPoint", rvCashierSpawnedPoint)("cameraTransforms", cameraTransforms)("pos", pos);
  engine::AudioClip::Read(f, "itemBarcodeSound", itemBarcodeSound);
  engine::AudioClip::Read(f, "cardCollectSound", cardCollectSound);
  engine::AudioClip::Read(f, "cashMachineSound", cashMachineSound);
  f("counterSoundPlayer", counterSoundPlayer);
}

void CashCounterManager::PlayCashCounterSound(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip && counterSoundPlayer && SoundController::SoundOn()) counterSoundPlayer->PlayOneShot(clip);
}

void CashCounterManager::Start() {
  if (CashCounterCam) CashCounterCam->SetActive(false);
  ShowBillScreen(true);
}

void CashCounterManager::SetText(engine::TextMesh* text, const std::string& value) {
  if (text) text->text = value;
}

// The two screens exclude each other: true shows the running bill, false the cash screen with the
// change figures.
void CashCounterManager::ShowBillScreen(bool bill) {
  if (totalBillAmountScreen) totalBillAmountScreen->SetActive(bill);
  if (cashBillingScreen) cashBillingScreen->SetActive(!bill);
}

// ---- the player at the till ----

void CashCounterManager::SetCounterId(int id) {
  // AcceptWishList passes this id on to the products it creates, so it has to be set before the
  // first shopper is accepted.
  counterId = id;
  if (pos) pos->SetIdToPOS(id);
  if (Countercamera* camera = CashCounterCam ? CashCounterCam->GetComponent<Countercamera>() : nullptr) {
    camera->InitializeData(id);
    camera->cameraPose = cameraTransforms;
  }
}

// playerAtTill makes a repeated call do nothing until OnCompleteLeaveToCounter clears it. A
// cashier who is not already leaving is told to rest here and is sent back to work by that same
// method. Without a counter camera the entry completes at once.
void CashCounterManager::PlayerEntersCounter() {
  if (playerAtTill) return;
  playerAtTill = true;
  if (Controlsmanager::instance) Controlsmanager::instance->ActivateControls(false, 0);
  if (HudCounters* ui = HudCounters::instance) ui->EnableFPSPanel(false);
  if (cashier && cashier->employeestate != Employeestate::Leaving) cashier->UponEmployeeRest();
  Countercamera* camera = CashCounterCam ? CashCounterCam->GetComponent<Countercamera>() : nullptr;
  if (!camera) {
    OnCompleteEnterToCounter();
    return;
  }
  // The flight starts where the player's eyes are.
  if (engine::Camera* eyes = engine::Camera::main())
    CashCounterCam->transform().SetPositionAndRotation(eyes->transform()->position(), eyes->transform()->rotation());
  CashCounterCam->SetActive(true);
  camera->SetCameraState(CashCounterCameraState::Default, [this] { OnCompleteEnterToCounter(); });
}

void CashCounterManager::OnCompleteEnterToCounter() {
  // The till's own panel (StoreTillPanel) follows the till; the bank counter's panel stays hidden.
  if (HudCounters* ui = HudCounters::instance) ui->EnableCashContainers(true);
  // The player can come back in the middle of a cash payment, so the screen follows the checkout
  // state instead of returning to the bill.
  ShowBillScreen(cashCounterState != CashCounter::CashBilling);
  if (Hub()) Hub()->UpdateAtStoreCounterState(true);
}

// playerAtTill stays true while the camera makes its leaving move, so PlayerEntersCounter is
// ignored until the completion callback has given the controls back.
void CashCounterManager::LeaveCashCounter() {
  if (!playerAtTill) return;
  if (HudCounters* ui = HudCounters::instance) ui->EnableCashContainers(false);
  Countercamera* camera = CashCounterCam ? CashCounterCam->GetComponent<Countercamera>() : nullptr;
  if (!camera) {
    OnCompleteLeaveToCounter();
    return;
  }
  camera->SetCameraState(CashCounterCameraState::LeaveCounter, [this] { OnCompleteLeaveToCounter(); });
}

void CashCounterManager::OnCompleteLeaveToCounter() {
  playerAtTill = false;
  if (Controlsmanager::instance) Controlsmanager::instance->ActivateControls(true, kLeaveSpeed);
  if (CashCounterCam) CashCounterCam->SetActive(false);
  if (HudCounters* ui = HudCounters::instance) ui->EnableFPSPanel(true);
  if (cashier && cashier->employeestate != Employeestate::Leaving) cashier->ChangeEmployeeState(Employeestate::MovingToWorkPlace);
  if (Hub()) {
    Hub()->UpdateAtStoreCounterState(false);
    Hub()->playerAtCounterId = -1;
  }
}

// ---- the belt and the bill ----

void CashCounterManager::AcceptWishList(SuperStoreCustomer* shopper, const std::vector<SharedStoreItem>& wishes) {
  customer = shopper;
  // Starts at the full wish count and drops by one for a wish that yields no product: five wishes
  // with one missing template leave four scans before payment.
  totalItemsToScan = static_cast<int>(wishes.size());
  engine::log::Info("Store counter {} takes a shopper's {} products", counterId, wishes.size());
  for (size_t i = 0; i < wishes.size(); ++i) {
    const SharedStoreItem& wish = wishes[i];
    const ItemData* item = wish && GameManager::instance
                               ? GameManager::instance->GetItem(static_cast<CategoryName>(wish->catId), wish->subCatId, wish->itemId)
                               : nullptr;
    engine::GameObject* product = nullptr;
    if (item && !item->singleItemPrefab.name.empty()) {
      engine::Vec3 at{0, 0, 0};
      engine::Quat turn{1, 0, 0, 0};
      // Products take the authored points by index; those beyond the list, or whose point is
      // unset, are scattered around the creation point.
      if (i < customerObjectsSpawnPoints.size() && customerObjectsSpawnPoints[i]) {
        at = customerObjectsSpawnPoints[i]->transform().position();
        turn = customerObjectsSpawnPoints[i]->transform().rotation();
      } else if (CustomerCartItemsCreationPoint) {
        at = Scatter(CustomerCartItemsCreationPoint->transform().position(), 0.25f);
      }
      product = engine::Engine::Get().Instantiate(item->singleItemPrefab.name, at, turn);
    }
    if (!product) {
      // Nothing to scan for this entry: it must not hold the checkout up.
      engine::log::Warning("A shopper's product has no catalog item or template; it is billed without a scan");
      --totalItemsToScan;
      continue;
    }
    product->name = "BeltItem_" + std::to_string(i);
    if (auto* scanned = product->AddComponent<Superstoreitems>()) scanned->Setup(counterId, item->itemSellingPrice);
    customerItemsList.emplace_back(product);
  }
  // When no wish produced a product, no scan will come to count down to payment, so the step is
  // taken here. An empty wish list does not trigger it.
  if (totalItemsToScan <= 0 && !wishes.empty()) UponAllItemsScanned();
}

void CashCounterManager::AddTotalBill(float price) {
  // The price is converted before it is added, so the sum stays in Decimal, the type that the
  // change and card checks later test for exact equality.
  totalBill += engine::Decimal::FromFloat(price);
  SetText(totalBillAmountText, "$ " + totalBill.Format("####0.00"));
  PlayCashCounterSound(itemBarcodeSound);
}

void CashCounterManager::ShowPricePopup(engine::Vec3 at, float price) {
  if (itemPricePrefab.name.empty()) return;
  engine::GameObject* popup = engine::Engine::Get().Instantiate(itemPricePrefab.name, at, engine::Quat(1, 0, 0, 0));
  if (!popup) return;
  const std::string text = "$" + engine::Decimal::FromFloat(price).Format("###.00");
  if (auto* mesh = popup->GetComponent<engine::TextMesh>()) mesh->text = text;
  // The same text goes to the direct children as well; deeper levels are not visited.
  for (int i = 0; i < popup->transform().childCount(); ++i)
    if (auto* mesh = popup->transform().GetChild(i)->gameObject()->GetComponent<engine::TextMesh>()) mesh->text = text;
  engine::Engine::Get().Destroy(popup, kPricePopupSeconds);
}

void CashCounterManager::UpdateAndCheckTotalItemsScanned() {
  --totalItemsToScan;
  if (totalItemsToScan <= 0) UponAllItemsScanned();
}

engine::Routine CashCounterManager::SettleScan() {
  // The product is counted after this wait, so the switch to payment after the last scan is
  // delayed by the same time.
  co_await engine::Wait{kScanSettle};
  UpdateAndCheckTotalItemsScanned();
}

void CashCounterManager::UponAllItemsScanned() {
  cashCounterState = CashCounter::PaymentMode;
  if (customer) customer->UpdateAnimation(true);
}

void CashCounterManager::OnRemoveItem(engine::GameObject* product) {
  // Handles whose product is already gone are swept out along with the one named.
  std::erase_if(customerItemsList, [product](const engine::Ref<engine::GameObject>& p) { return !p || p.get() == product; });
}

void CashCounterManager::OnInteractionWithCashOrCard(PaymentMethod method) {
  // Both branches below leave PaymentMode, so a second tap on the cash or card cannot start the
  // payment again or draw a new amount.
  if (cashCounterState != CashCounter::PaymentMode || !customer) return;
  customer->UpdateAnimation(false);
  HudTill* ui = HudTill::instance;
  if (method == PaymentMethod::Card) {
    if (ui) ui->EnableCardPanel(true);
    cashCounterState = CashCounter::CardBilling;
    PlayCashCounterSound(cardCollectSound);
  } else {
    if (ui) ui->EnableCashExchangePanel(true);
    cashCounterState = CashCounter::CashBilling;
    SetCashValues();
    ShowBillScreen(false);
    PlayCashCounterSound(cashMachineSound);
  }
}

void CashCounterManager::SetCashValues() {
  // Adding at least 1 to the whole part of the bill puts the amount handed over above the bill, so
  // some change is due. For a bill of 12.35 and a draw of 3, the shopper hands over 15 and is owed
  // 2.65; for 12.99 and a draw of 1, it is 13 and 0.01.
  customerGivenAmount = engine::Decimal::FromInt(totalBill.Truncate() + StoreRandom().Range(1, kMaxHandedExtra + 1));
  changeRequired = customerGivenAmount - totalBill;
  changeGiven = {};
  engine::log::Info("Store counter {} is handed {} for a bill of {}: change {}", counterId, customerGivenAmount.Format("0.00"),
                    totalBill.Format("0.00"), changeRequired.Format("0.00"));
  SetText(cashBillingTotalBillText, "$" + totalBill.Format("#####0.00"));
  SetText(amountGivenByCustomer, "$" + customerGivenAmount.Format("####0.00"));
  SetText(totalChangeRequiredByCustomer, "$" + changeRequired.Format("####0.00"));
  SetGivenChangeText("####0.00");
}

void CashCounterManager::SetGivenChangeText(const char* pattern) {
  SetText(totalChangeGiventoCustomer, "$" + changeGiven.Format(pattern));
  // Only an exact match turns green. Too much change is as wrong as too little, and the text
  // starts out red because nothing has been given yet.
  if (totalChangeGiventoCustomer) totalChangeGiventoCustomer->color = changeGiven == changeRequired ? kRight : kWrong;
}

// ---- change ----

void CashCounterManager::CreateCash(int index) {
  if (index < 0 || index >= static_cast<int>(exchangedCurrencies.size())) {
    engine::log::Info("Invalid Exchange Currency Selected");
    return;
  }
  const ExchangeCurrency& currency = exchangedCurrencies[static_cast<size_t>(index)];
  engine::GameObject* note = nullptr;
  if (!currency.spawnNote.name.empty()) {
    const engine::Vec3 at = currency.spawnPosition ? currency.spawnPosition->transform().position() : engine::Vec3(0, 0, 0);
    const engine::Quat turn = currency.spawnPosition ? currency.spawnPosition->transform().rotation() : engine::Quat(1, 0, 0, 0);
    note = engine::Engine::Get().Instantiate(currency.spawnNote.name, at, turn);
    if (auto* flight = note ? note->GetComponent<Animatecurrancy>() : nullptr) {
      // The start position is kept on the note so that RollBackCurrancy can send it back there.
      flight->moneyBoxPos = at;
      flight->setCurrenDestination(CurrancyMove::MovetoTry,
                                   moneyTreyPos ? Scatter(moneyTreyPos->transform().position(), 0.08f) : at);
    }
    if (note) CurrancyNotesListObjects.emplace_back(note);
  }
  // The entry is recorded even when no note could be created, so the money still counts and can be
  // undone; its model is then null.
  ChangeList.push_back({currency.currencyValue, currency.isCent, note});
  // A value that does not parse adds nothing, and the undo subtracts zero for it, so the two stay
  // in step.
  if (auto value = engine::Decimal::Parse(currency.currencyValue)) changeGiven += *value;
  SetGivenChangeText("#####0.00");
  SoundController::Play(currency.currencySound);
}

void CashCounterManager::RollBackCurrancy() {
  if (ChangeList.empty()) return;
  // This has to be a copy, because pop_back destroys the element.
  const Changegiven last = ChangeList.back();
  ChangeList.pop_back();
  if (last.model)
    if (auto* flight = last.model->GetComponent<Animatecurrancy>())
      flight->setCurrenDestination(CurrancyMove::MovetoBox, flight->moneyBoxPos);
  // Takes back the latest entry only: after 5, 1 and 0.25 the total of 6.25 returns to 6.00. The
  // note stays in CurrancyNotesListObjects, so DestroyNotes still covers it.
  changeGiven -= engine::Decimal::ParseOrZero(last.changevalud);
  if (changeGiven < engine::Decimal{}) changeGiven = {};
  SetGivenChangeText("#####0.00");
}

void CashCounterManager::DestroyNotes() {
  // Notes are held by handle, so one already gone (flown back and removed) is not destroyed twice.
  for (const auto& note : CurrancyNotesListObjects)
    if (note) engine::Engine::Get().Destroy(note.get());
  CurrancyNotesListObjects.clear();
}

// Clears what the player has laid out but leaves changeRequired and the state alone, so the
// shopper goes on waiting for the same change. The notes are destroyed at once rather than flown
// back.
void CashCounterManager::OnResetExchangeCurrency() {
  ChangeList.clear();
  DestroyNotes();
  changeGiven = {};
  SetGivenChangeText("####0.00");
}

void CashCounterManager::OnConfirmChange() {
  // Only a shopper paying cash with a bill to pay can be served, and only once.
  if (!customer || cashCounterState != CashCounter::CashBilling || totalBill <= engine::Decimal{}) return;
  if (changeGiven == changeRequired) {
    ChangeList.clear();
    DestroyNotes();
    ShowBillScreen(true);
    ServeCustomer(false);
    LogEvent("CashCusSrvd");
    return;
  }
  LogEvent("InvldCshEntr");
  // The notes, the total and the state are kept after a wrong amount, so the player can correct
  // the change and confirm again.
  customer->OnWrongCheckout();
  const engine::Decimal off = (changeRequired - changeGiven).Abs();
  // The size of the error picks the hint. With 2.65 due, giving 2.40 is off by 0.25 and points to
  // the cents, while giving 1.65 is off by exactly 1 and gets the general message.
  if (off < engine::Decimal::FromInt(1)) {
    Line(off.Format("0.0#") + " in coins/cents still missing");
    if (HudTill::instance) HudTill::instance->AnimateCentsContainer();
  } else {
    Line("Invalid Change Amount!");
  }
}

// ---- card keypad ----

void CashCounterManager::OnInteractionWithCardSwipeMachine(const std::string& key) {
  PlayHudButtonSound();
  if (key == "OK") {
    if (!customer || cashCounterState != CashCounter::CardBilling || totalBill <= engine::Decimal{}) return;
    const engine::Decimal entered = engine::Decimal::ParseOrZero(cardPaymentAmount);
    if (entered == totalBill) {
      cardPaymentAmount = "0";
      if (HudTill::instance) HudTill::instance->UpdateCardEnteredText("0");
      ServeCustomer(false);
      LogEvent("CardCusSrvd");
      return;
    }
    LogEvent("InvldCrdEntr");
    const engine::Decimal off = (entered - totalBill).Abs();
    // For a bill of 23.45, typing 23.4 is off by 0.05 and draws attention to the decimals, while
    // 2345 gets the general message. The typed amount is kept in both cases.
    if (off < engine::Decimal::FromInt(1)) {
      Line(off.Format("0.0#") + " in point is still missing");
      if (HudTill::instance) HudTill::instance->AnimateCardDecimal();
    } else {
      Line("Invalid Amount Entered!");
    }
    customer->OnWrongCheckout();
  } else if (key == "Remove") {
    if (!cardPaymentAmount.empty()) cardPaymentAmount.pop_back();
  } else if (key == "Clear") {
    cardPaymentAmount = "0";
  } else if (cardPaymentAmount.empty() || cardPaymentAmount == "0") {
    cardPaymentAmount = key;
  } else if (static_cast<int>(cardPaymentAmount.size()) < CardEntryLimit() &&
             !(key == "." && cardPaymentAmount.find('.') != std::string::npos)) {
    cardPaymentAmount += key;
  }
  // Remove may have taken the last character, and the display should then show "0" rather than
  // nothing.
  if (cardPaymentAmount.empty()) cardPaymentAmount = "0";
  if (HudTill::instance) HudTill::instance->UpdateCardEnteredText(cardPaymentAmount);
}

// The pattern leaves out unneeded decimals: 10000.25 takes eight characters and raises the limit
// to eight, while 12.5 takes four and the usual limit stands.
int CashCounterManager::CardEntryLimit() const {
  // Seven characters, or as many as the bill's own amount needs, so a bill of 10000.00 can be typed.
  return std::max(kMaxCardEntry, static_cast<int>(totalBill.Format("0.##").size()));
}

// ---- serving ----

void CashCounterManager::ServeCustomer(bool byCashier) {
  SuperStoreCustomer* served = customer;
  // Cleared before the shopper is told to leave, so a call that comes back to the till during
  // OnLeavingArea finds nobody to serve a second time.
  customer = nullptr;
  changeGiven = {};
  changeRequired = {};
  if (served) served->OnLeavingArea(byCashier);
  if (byCashier) {
    // The player may have left the till with change half laid out, so the cashier's path removes
    // the entries and notes itself. On the player's cash path OnConfirmChange has already done so.
    ChangeList.clear();
    DestroyNotes();
    ShowBillScreen(true);
    cashCounterState = CashCounter::CollectingItem;
    ResetBill();
    if (Hub()) Hub()->OnCustomerServed();
    customerItemsList.clear();
    return;
  }
  MoveToNextCustomer();
}

void CashCounterManager::ResetBill() {
  // A zero bill also blocks both confirm handlers, which refuse to serve until something has been
  // billed.
  totalBill = {};
  SetText(totalBillAmountText, "$ " + totalBill.Format("####0.0"));
  if (HudTill::instance) HudTill::instance->ResetCounterPanel();
}

void CashCounterManager::MoveToNextCustomer() {
  // Counted before the check below, so with a threshold of 5 the fifth shopper already brings out
  // rvCashier. Shoppers served by the cashier do not pass through here and are not counted.
  ++totalCustomersServed;
  CheckForCashierSpawnRV();
  customerItemsList.clear();
  cashCounterState = CashCounter::CollectingItem;
  ResetBill();
  if (Hub()) {
    Hub()->OnCustomerServed();
    Hub()->DisplayInterstitialAd();
  }
}

void CashCounterManager::CheckForCashierSpawnRV() {
  // The count is not reset, so once the threshold is reached this passes after each further
  // shopper the player serves. An rvCashier hidden by DisableCashierRV therefore reappears after
  // the next one, as long as the till has no cashier.
  if (cashier || totalCustomersServed < totalCustomerNeedtoServeForCashierRV || !rvCashier) return;
  if (rvCashierSpawnedPoint) rvCashier->transform().SetPosition(rvCashierSpawnedPoint->transform().position());
  rvCashier->SetActive(true);
}

void CashCounterManager::DisableCashierRV() {
  if (rvCashier && rvCashier->activeSelf()) rvCashier->SetActive(false);
}

void CashCounterManager::OnCashierCheckOut() {
  // A waiting shopper is the sole condition: the checkout state, the change and the card entry are
  // not consulted.
  if (!customer) return;
  ServeCustomer(true);
}

void CashCounterManager::UpdateAnimationForCustomerForCashier() {
  // Gives the shopper the same signal that OnInteractionWithCashOrCard sends when the player takes
  // the payment.
  if (customer) customer->UpdateAnimation(false);
}

}  // namespace game
