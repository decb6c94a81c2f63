// BankReceptionComputer: a counter's computer: the seat the player takes, the visitor seated there,
// the tray on the desk, the ID scanner and the monitor's screens, run once a frame. It holds the
// counter's fields; the seat, the clerk's work and the desk's tray are member objects behind their
// own headers (bank/bank_reception_seat.h, _staffing.h, _tray.h), reached through the names here.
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
class AudioClip;
class Camera;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace engine

namespace game {

class BankCustomer;
class BankReceptionCamera;
class BankReceptionSeat;
class BankReceptionStaffing;
class BankReceptionTray;
class CardMachine;
class LoanApplication;
class MoneyBox;
class Employee;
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

  // --- kind, number, seat ---
  BankCounterType counterType = BankCounterType::None;
  int counterId = 0;  // written by the hub at start-up: the counter's index in posCounters
  engine::Vec3 playerStartPosition{0, 0, 0};
  engine::Quat playerStartRotation{1, 0, 0, 0};
  bool enterCounter = false;  // from the accepted tap until the leaving glide has ended
  engine::Ref<BankReceptionCamera> receptionCamScript;
  engine::Ref<engine::Camera> ReceptionCounterCam;
  float initialFieldOfView = 60;
  engine::Vec3 initialPos{0, 0, 0};             // seat pose of the counter camera, computer-local
  engine::Quat initialRotation{1, 0, 0, 0};     // seat rotation of the counter camera, world
  float focusCoustomerFieldOfView = 50;

  // --- visitor and staff ---
  engine::Ref<BankCustomer> bankCustomer;
  engine::Ref<BankCustomer> backupCustomerRef;
  engine::Ref<BankCustomer> empCustomerRef;
  std::shared_ptr<engine::AudioClip> btnSound;
  std::shared_ptr<engine::AudioClip> cashSound;
  engine::Ref<engine::GameObject> accOpenCashier;

  // --- monitor screens and texts ---
  engine::Ref<engine::GameObject> accOpenPanel;
  engine::Ref<engine::TextMesh> fName, lName;
  engine::Ref<engine::GameObject> withdrawPanel;
  engine::Ref<engine::TextMesh> wName, totalAmount, giveAmount;
  engine::Ref<engine::GameObject> depositPanel;
  engine::Ref<engine::TextMesh> dName, Amount, receivedAmount;
  engine::Ref<engine::GameObject> defaultPanel;
  engine::Ref<engine::GameObject> IDPanel;
  engine::Ref<engine::MeshRenderer> customerPic;
  engine::Ref<engine::TextMesh> JoinTxt, ExpTxt, IDnumberTxt, NameTxt;
  engine::Ref<engine::GameObject> NoSignalPanel;
  engine::Ref<engine::GameObject> LockerInwardPanel;
  engine::Ref<engine::TextMesh> LockerInFirstName, LockerInLastName;
  engine::Ref<engine::GameObject> LockerWithdrawPanel;
  engine::Ref<engine::TextMesh> LockerWFirstName, LockerWLastName;

  // --- desk objects ---
  engine::Ref<engine::GameObject> NoteStack;  // the deposit note stack
  engine::RoutineHandle cashAnimationCoroutine;
  bool isAnimating = false;
  engine::Ref<engine::GameObject> noteSpawnPoint, handPoint;
  engine::Ref<engine::GameObject> currentNoteAtTarget;
  engine::Ref<game::MoneyBox> MoneyBox;  // the tray on the desk, or none
  engine::Ref<engine::GameObject> BoxPoint;
  bool boxPointOccupied = true;  // every counter is authored with its tray standing on it
  engine::Ref<CardMachine> cardMachine;

  // --- identity ---
  bool IDPass = false;
  bool MachineDamaged = false;
  int ServedCustomerCount = 0;
  int FakeCustomerCameAfter = 3;
  bool isFake = false;
  bool getId = false;
  int XPDeduct = 4;
  int moneyDeduct = 20;

  // --- locker, accounts, staff, loan ---
  std::vector<engine::Ref<engine::GameObject>> lockerItemsSpawnPoints;
  std::string briefCase;  // template name
  engine::Ref<engine::GameObject> briefCaseSpawnedPoint;
  engine::Ref<engine::GameObject> spawnedBriefCase;
  bool isBriefCaseFull = false;
  std::string selectedAction;
  int accountOpenPercentage = 0;
  int accountOpenMinPercentage = 10;
  int accountOpenMaxPercentage = 20;
  bool checkWait = false;
  int MaxAccOpenServed = 10;
  bool OnlyServedAccCounter = false;
  engine::Ref<engine::GameObject> safepoint;
  engine::Ref<engine::GameObject> safePointForTeller;
  engine::Ref<engine::GameObject> lockerpointForOperationOfficer;
  int TotalAmount = 0;
  bool lockerItemsSpawned = false;
  bool isCounterActive = false;
  bool isPickCashBox = false;
  bool isPickWithdrawCashBoxl = false;
  engine::Ref<LoanApplication> loanApplication;
  engine::Ref<engine::GameObject> loanReportPanel, loanReportGenRowContainer;
  bool isReportGen = false;
  bool isLoanAprroved = false;
  std::string customerName;
  engine::Ref<engine::GameObject> blockedStatus;

  // The counter's concerns, each behind its own header.
  std::unique_ptr<BankReceptionSeat> seat;
  std::unique_ptr<BankReceptionStaffing> staffing;
  std::unique_ptr<BankReceptionTray> deskTray;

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
  void OnCompleteEnterToCounter();
  void OnCompleteLeaveToCounter();
  void EnableReceptionCamera(bool state);
  void PlayerEntersCounter();
  void ExitCounter();
  void CachePlayerPosition();

  // --- frame step pieces ---
  void FindCashier();
  void HandleIDVerification();
  void HandleAccOpenMaxServing();
  void DisableAllPanels();
  void ResetCustomerUI();
  void SetupRegularCustomerUI();
  void SetupMismatchCustomerUI();

  // --- serving flows (bodies in bank_reception_computer_serving*.cpp) ---
  void OnPressConfirm();
  void OnPressConfirmID();
  void OnPressReject();
  // Hands one payout note of the given template to the player's hand point.
  void SpawnOneDollarNote(const std::string& notePrefab);
  // Takes the payout note in hand (or at the hand point) back.
  void ClearNote();
  void StopCashAnimation();
  void OnLoanApproved();
  void OnLoanReject();
  // The work screens while the identity stays confirmed; run by the identity step every frame.
  void WorkScreenStep();
  // The locker screen with the visitor's names.
  void ShowLockerPanel(const std::string& fName, const std::string& lName);
  // The locker counter's briefcase step of the frame.
  void HandleBriefCaseStatus();
  // The serving flows' own steps.
  void HandleDepositConfirmation();
  void HandleBillingDepositConfirmation();
  void HandleWithdrawConfirmation();
  void HandleAccountOpeningConfirmation();
  void HandleWithdrawRejection();
  void HandleDepositRejection();
  void HandleBillingDepositRejection();
  void HandleGeneralRejection(const std::string& action);
  void HandleCustomerRewards();
  void ApplyStandardReward();
  void ApplyFakeCustomerPenalty();
  // False (with a message, and no reward) when the account could not be written.
  bool HandleCustomerRewardsAccountOpening();
  void ApplyStandardRewardAccountOpening();
  engine::Routine AccountOpeningDelayedAction();
  void PlayTransactionSounds();
  void ResetIDVerificationUI();
  void onPressWithDrawReject();
  void onPressDepositReject();
  void ShowAccountOpeningPanel(const std::string& firstName, const std::string& lastName);
  void ShowWithdrawPanel(const std::string& customerName);
  void ShowDepositPanel(const std::string& customerName);
  void ShowBillingDepositPanel(const std::string& customerName);
  void checkCounting();
  engine::Routine AnimateReceivedAmount(int targetAmount, float duration);
  void stopCountingClearTxt();
  void HandleNoteReachedTarget(engine::GameObject* note);
  void SpawnLockerItems();
  // A deposit begins only when a locker will be left for its briefcase; otherwise the visitor is
  // told and leaves with everything it brought.
  static bool LockerFreeForDeposit();
  void TurnAwayDepositForFullLockers(BankCustomer& visitor);
  void HandleLockerConfirmation();
  void DeleteSpawneditems();
  void OnConfirmLoanCounterBtn();
  void HandleWithdrawLoanConfirmation();
  // Back at a loan counter: the report, approve and reject buttons and payout screen as they were.
  void RestoreLoanScreens();

  // --- staff at the counter (the staffing part) ---
  void HandleEmployeeBehavior();
  engine::Routine cashierOfficerServe();
  engine::Routine TellerServe();
  engine::Routine ServiceOfficerServe();
  engine::Routine OperationsOfficerServe();
  void LockerDepositCus();
  void LockerWithDrawCus();
  void DeleteSpawneditemsEmployee();
  void EmployeeWaitForTutorialComplete();
  // Drops every reference to a visitor that has been served or sent away, by anyone.
  void ForgetServedVisitors();

  // Operations nothing in the game calls; kept for the authored scene's tools.
  void SetupCamera();
  void SetCounterID(int _id) { counterId = _id; }
  void SetIdToPOS(int _id) { counterId = _id; }
  int GettCounterID() const { return counterId; }
  engine::GameObject* GetReportGenContainer() const { return loanReportGenRowContainer.get(); }

 private:
  void ShowIdentityCard(const BankCustomer& customer);
  void ShowRecord(const std::string& issue, const std::string& expiry, const std::string& id,
                  const std::string& name, const std::string& picture);
  void ShowIdentityPanels(const BankCustomer& customer);
};

}  // namespace game
