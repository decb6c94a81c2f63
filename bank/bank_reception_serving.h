// BankReceptionServing: what a counter does for its visitor once the identity is confirmed. The work
// screens, the deposit count-up and payout notes, confirming, serving or turning the visitor away
// with its reward, the account fee, the locker briefcase and valuables, and a loan's approval and
// payout. Owned by its BankReceptionComputer; bodies in bank_reception_serving*.cpp.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game {

class BankCustomer;
class BankReceptionComputer;
class LoanApplication;

class BankReceptionServing {
 public:
  explicit BankReceptionServing(BankReceptionComputer& owner) : computer(owner) {}
  BankReceptionServing(const BankReceptionServing&) = delete;
  BankReceptionServing& operator=(const BankReceptionServing&) = delete;
  // This part of `computer`, for a caller that needs no other part of it.
  static BankReceptionServing& Of(BankReceptionComputer& computer);

  // --- sounds and desk objects ---
  std::shared_ptr<engine::AudioClip> btnSound;
  std::shared_ptr<engine::AudioClip> cashSound;
  engine::Ref<engine::GameObject> NoteStack;  // the deposit note stack
  engine::RoutineHandle cashAnimationCoroutine;
  bool isAnimating = false;
  engine::Ref<engine::GameObject> noteSpawnPoint, handPoint;
  engine::Ref<engine::GameObject> currentNoteAtTarget;

  // --- the transaction, accounts, locker and loan ---
  int TotalAmount = 0;
  std::vector<engine::Ref<engine::GameObject>> lockerItemsSpawnPoints;
  std::string briefCase;  // template name
  engine::Ref<engine::GameObject> briefCaseSpawnedPoint;
  engine::Ref<engine::GameObject> spawnedBriefCase;
  bool isBriefCaseFull = false;
  bool lockerItemsSpawned = false;
  std::string selectedAction;
  int accountOpenPercentage = 0;
  int accountOpenMinPercentage = 10;
  int accountOpenMaxPercentage = 20;
  bool checkWait = false;
  int MaxAccOpenServed = 10;
  bool OnlyServedAccCounter = false;
  engine::Ref<LoanApplication> loanApplication;
  bool isReportGen = false;
  bool isLoanAprroved = false;

  // OnlyServedAccCounter from the bank's count of opened accounts.
  void HandleAccOpenMaxServing();
  void OnPressConfirm();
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
  void ShowLockerPanel(const std::string& firstName, const std::string& lastName);
  // The locker counter's briefcase step of the frame.
  void HandleBriefCaseStatus();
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
  // False (with a message, and no reward) when the account could not be written.
  bool HandleCustomerRewardsAccountOpening();
  void ApplyStandardRewardAccountOpening();
  engine::Routine AccountOpeningDelayedAction();
  void PlayTransactionSounds();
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

 private:
  BankReceptionComputer& computer;
};

}  // namespace game
