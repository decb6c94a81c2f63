// BankReceptionComputer: a counter's computer: the seat the player takes, the visitor seated there,
// the tray on the desk, the ID scanner and the monitor's screens, run once a frame. It holds the
// counter's kind, number and visitor; each concern is a member object behind its own header
// (bank/bank_reception_seat.h, _staffing.h, _tray.h, _screens.h, _identity.h, _serving.h) that keeps
// its fields, and the names here forward to them. A caller that needs one concern includes its header.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bank/bank_counter_type.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "premises/interactable_objects.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace game {

class BankCustomer;
class BankReceptionIdentity;
class BankReceptionScreens;
class BankReceptionSeat;
class BankReceptionServing;
class BankReceptionStaffing;
class BankReceptionTray;
class MoneyBox;
struct Loan;

class BankReceptionComputer : public engine::Behaviour, public InteractableObjects {
 public:
  // Hover and refusal texts, as the player reads them.
  static constexpr const char* kFollowTutorial = "Follow Tutorial Instrucions!";
  static constexpr const char* kOpenTenAccounts = "You Must Open 10 Accounts Before Using This Counter";
  static constexpr const char* kNoTrolley = "Cannot use computer with trolly";
  static constexpr const char* kNoMoneyBox = "Cannot Use Computer With Money Box";
  static constexpr const char* kPlaceMoneyBox = "Tap to place Money box";
  static constexpr float kWalkSpeedAfterLeaving = 4.5f;

  // --- kind, number and the visitor seated here ---
  BankCounterType counterType = BankCounterType::None;
  int counterId = 0;  // written by the hub at start-up: the counter's index in posCounters
  engine::Ref<BankCustomer> bankCustomer;

  // The counter's concerns, each behind its own header, declared before the fields forwarded to them.
  std::unique_ptr<BankReceptionSeat> seat;
  std::unique_ptr<BankReceptionStaffing> staffing;
  std::unique_ptr<BankReceptionTray> deskTray;
  std::unique_ptr<BankReceptionScreens> screens;
  std::unique_ptr<BankReceptionIdentity> identity;
  std::unique_ptr<BankReceptionServing> serving;

  // Fields other objects read or write on the computer by name, kept in the part that owns them.
  bool& enterCounter;                                 // seat
  engine::Vec3& playerStartPosition;                  // seat
  engine::Quat& playerStartRotation;                  // seat
  float& initialFieldOfView;                          // seat
  engine::Vec3& initialPos;                           // seat
  engine::Quat& initialRotation;                      // seat
  float& focusCoustomerFieldOfView;                   // seat
  engine::Ref<game::MoneyBox>& MoneyBox;              // tray
  bool& boxPointOccupied;                             // tray
  engine::Ref<engine::GameObject>& spawnedBriefCase;  // serving
  bool& isReportGen;                                  // serving
  engine::Ref<engine::TextMesh>& giveAmount;          // screens
  engine::Ref<engine::GameObject>& defaultPanel;      // screens
  engine::Ref<engine::GameObject>& loanReportPanel;   // screens
  engine::Ref<engine::GameObject>& loanReportGenRowContainer;  // screens

  BankReceptionComputer();
  ~BankReceptionComputer() override;
  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Every live counter computer, in the order they joined the scene.
  static const std::vector<engine::Ref<BankReceptionComputer>>& All();
  // The computer whose counterId is `id` (the first one), or null.
  static BankReceptionComputer* WithCounterId(int id);

  // InteractableObjects.
  void OnHoverItems() override;
  void OnInteract() override;
  void TurnOffOutline() override;

  // --- called by the visitor, the tray and staff (the tray part) ---
  // The visitor has sat down at this counter.
  void SetCustomertoCounter(BankCustomer* _customer, BankCounterType _counterType, const Loan& _loanApplication);
  // A carried tray is put on the desk.
  void PlaceMoneyBox(game::MoneyBox* moneyBox);
  // The tray set in MoneyBox glides to BoxPoint (staff set MoneyBox and boxPointOccupied first).
  void MoveTowardCounterPoint();
  // The tray was lifted from the desk.
  void PickBox();

  // --- the seat (the seat part) ---
  void LeaveCounterBtnClicked();
  void EnableReceptionCamera(bool state);
  void PlayerEntersCounter();

  // --- the monitor (the screens part) ---
  void DisableAllPanels();

  // --- the identity check (the identity part) ---
  void HandleIDVerification();
  void ResetCustomerUI();
  void OnPressConfirmID();
  void ResetIDVerificationUI();
  void ApplyFakeCustomerPenalty();

  // --- serving flows (the serving part) ---
  void HandleAccOpenMaxServing();
  void OnPressConfirm();
  void OnPressReject();
  void SpawnOneDollarNote(const std::string& notePrefab);
  void ClearNote();
  void StopCashAnimation();
  void OnLoanApproved();
  void OnLoanReject();
  void WorkScreenStep();
  void ShowLockerPanel(const std::string& firstName, const std::string& lastName);
  void HandleBriefCaseStatus();
  void HandleCustomerRewards();
  void ApplyStandardReward();
  void PlayTransactionSounds();
  void ShowAccountOpeningPanel(const std::string& firstName, const std::string& lastName);
  void stopCountingClearTxt();
  static bool LockerFreeForDeposit();
  void TurnAwayDepositForFullLockers(BankCustomer& visitor);
  void OnConfirmLoanCounterBtn();
  void RestoreLoanScreens();

  // --- staff at the counter (the staffing part) ---
  void HandleEmployeeBehavior();
  void LockerDepositCus();
  void FindCashier();
  // Drops every reference to a visitor that has been served or sent away, by anyone.
  void ForgetServedVisitors();

  // Operations nothing in the game calls; kept for the authored scene's tools.
  void SetupCamera();
  void SetCounterID(int _id) { counterId = _id; }
  void SetIdToPOS(int _id) { counterId = _id; }
  int GettCounterID() const { return counterId; }
  engine::GameObject* GetReportGenContainer() const;
};

}  // namespace game
