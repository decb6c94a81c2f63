// LoanApplication: the printed loan request on a loan counter's desk, which slides to the reading
// spot when tapped and then hands its request to the loan hub.
#pragma once
#include "bank/bank_counter_type.h"
#include "bank/loan.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/graphics/text_mesh.h"

namespace game {

class LoanApplication : public engine::Behaviour {
 public:
  BankCounterType applicationRelatedTo = BankCounterType::LoanCounter;
  Loan customerLoanApplicationData;
  engine::Ref<engine::GameObject> spawnPoint;
  engine::Ref<engine::GameObject> targetPoint;
  bool hasInteracted = false;  // set while the form is being read, cleared when it is put back
  bool isTouch = false;
  float moveSpeed = 2;
  float rotateSpeed = 360;
  engine::Ref<engine::TextMesh> customerName, customerId, peronalIncome, paymentPlan, debtToIncomeRatio, loanValue,
      creditScore, employmentStability, Guorantors, loanPurpose;

  void ReadFields(engine::FieldReader& f) override;
  // Joins the first counter of its kind that has no form yet, then waits out of sight.
  void Start() override;

  // Keeps the request and prints it on the form.
  void InitializedLoanApplicationUi(const Loan& loan);
  // The counter camera's tap, with the kind of the counter the player sits at.
  void OnInteract(BankCounterType counterType);
  void OnResetLoanApplicationPoistion();
  void HideLoanApplication();

 private:
  engine::Routine MoveToTarget();
};

}  // namespace game
