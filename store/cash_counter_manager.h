// CashCounterManager: one supermarket till. The front shopper's products go on the belt, each tap
// scans one onto the bill, and the shopper pays by cash (change handed note by note, then confirm)
// or by card (the amount typed on the keypad, then OK). Money here is exact decimal arithmetic.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/decimal.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/template_ref.h"
#include "engine/graphics/text_mesh.h"
#include "store/super_store_savable_data.h"

namespace game {

class SuperStoreCustomer;
class SuperStorePOS;
class Employee;

enum class CashCounter { CollectingItem = 0, PaymentMode = 1, CashBilling = 2, CardBilling = 3 };
enum class PaymentMethod { Cash = 0, Card = 1 };

struct ExchangeCurrency {
  std::string currencyValue;  // the face value as decimal text: "0.25", "10"
  engine::Ref<engine::GameObject> spawnPosition;
  engine::TemplateRef spawnNote;
  bool isCent = false;
  std::shared_ptr<engine::AudioClip> currencySound;
  void ReadFields(engine::FieldReader& f);
};

struct Changegiven {
  std::string changevalud;
  bool isCent = false;
  engine::Ref<engine::GameObject> model;
};

class CashCounterManager : public engine::Behaviour {
 public:
  static constexpr int kMaxCardEntry = 7;
  static constexpr int kMaxHandedExtra = 79;
  static constexpr float kScanSettle = 0.6f;
  static constexpr float kPricePopupSeconds = 1.2f;

  // Authored.
  engine::Ref<engine::GameObject> CashCounterCam;
  std::vector<ExchangeCurrency> exchangedCurrencies;
  std::vector<engine::Ref<engine::GameObject>> customerObjectsSpawnPoints;
  engine::Ref<engine::GameObject> moneyTreyPos;
  engine::Ref<engine::GameObject> CustomerCartItemsCreationPoint;
  engine::Ref<engine::GameObject> CustomerCartItemsDestructionPoint;
  engine::Ref<engine::GameObject> totalBillAmountScreen;
  engine::Ref<engine::GameObject> cashBillingScreen;
  engine::Ref<engine::TextMesh> totalBillAmountText;
  engine::Ref<engine::TextMesh> amountGivenByCustomer;
  engine::Ref<engine::TextMesh> totalChangeRequiredByCustomer;
  engine::Ref<engine::TextMesh> totalChangeGiventoCustomer;
  engine::Ref<engine::TextMesh> cashBillingTotalBillText;
  engine::TemplateRef itemPricePrefab;
  int totalCustomerNeedtoServeForCashierRV = 3;
  engine::Ref<engine::GameObject> rvCashier;
  engine::Ref<engine::GameObject> rvCashierSpawnedPoint;
  engine::Ref<engine::GameObject> cameraTransforms;
  engine::Ref<SuperStorePOS> pos;
  // The till's own speaker: the scanner's beep, the card taken, the cash drawer.
  std::shared_ptr<engine::AudioClip> itemBarcodeSound, cardCollectSound, cashMachineSound;
  engine::Ref<engine::AudioSource> counterSoundPlayer;

  // Run time.
  CashCounter cashCounterState = CashCounter::CollectingItem;
  std::vector<engine::Ref<engine::GameObject>> CurrancyNotesListObjects;
  std::vector<Changegiven> ChangeList;
  engine::Decimal totalBill, changeRequired, changeGiven, customerGivenAmount;
  std::string cardPaymentAmount;
  engine::Ref<SuperStoreCustomer> customer;
  int totalItemsToScan = 0;
  std::vector<engine::Ref<engine::GameObject>> customerItemsList;
  int totalCustomersServed = 0;
  engine::Ref<Employee> cashier;
  int counterId = -1;
  bool playerAtTill = false;

  void ReadFields(engine::FieldReader& f) override;
  void Start() override;
  void SetCounterId(int id);

  // The player at the till.
  void PlayerEntersCounter();
  void LeaveCashCounter();
  void OnCompleteEnterToCounter();
  void OnCompleteLeaveToCounter();

  void AcceptWishList(SuperStoreCustomer* shopper, const std::vector<SharedStoreItem>& wishes);
  void AddTotalBill(float price);
  // The "$" price pop-up over a scanned product.
  void ShowPricePopup(engine::Vec3 at, float price);
  // Once on the till's speaker, over whatever it plays; silent while sound is off.
  void PlayCashCounterSound(const std::shared_ptr<engine::AudioClip>& clip);
  // One scan settled: at 0 left the shopper holds out cash or card.
  void UpdateAndCheckTotalItemsScanned();
  // A scan settles kScanSettle seconds after its tap, then counts.
  engine::Routine SettleScan();
  void UponAllItemsScanned();
  void OnRemoveItem(engine::GameObject* product);
  void OnInteractionWithCashOrCard(PaymentMethod method);

  // Change.
  void CreateCash(int index);
  void RollBackCurrancy();
  void OnResetExchangeCurrency();
  void OnConfirmChange();
  // Card keypad.
  void OnInteractionWithCardSwipeMachine(const std::string& key);
  int CardEntryLimit() const;

  // Store cashier.
  void OnCashierCheckOut();
  void UpdateAnimationForCustomerForCashier();
  void DisableCashierRV();
  void CheckForCashierSpawnRV();

 private:
  void SetCashValues();
  void SetGivenChangeText(const char* pattern);
  void ShowBillScreen(bool bill);
  void ResetBill();
  void DestroyNotes();
  void ServeCustomer(bool byCashier);
  void MoveToNextCustomer();
  static void SetText(engine::TextMesh* text, const std::string& value);
};

}  // namespace game
