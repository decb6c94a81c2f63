// The loan form: printing the request, the slide to the reading spot, and putting it back.
#include "bank/loan_application.h"

#include <algorithm>
#include <cstdio>

#include "bank/bank_reception_computer.h"
#include "bank/bank_reception_serving.h"
#include "bank/loan_manager.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/transform.h"
#include "engine/graphics/outline.h"
#include "ui/bank_reception_ui.h"
#include "ui/hud_button_sound.h"

namespace game {

// Shows a visitor's loan request on a form and passes it on once the player has taken the form up.
// InitializedLoanApplicationUi stores and prints the request; a tap then starts MoveToTarget,
// which at its end copies the stored request to LoanManager and enables the check button. The
// request therefore has to be filled in before the tap. isTouch blocks taps during the slide and
// hasInteracted after it, until OnResetLoanApplicationPoistion clears both.
REGISTER_COMPONENT(LoanApplication);

namespace {

// Formats with one decimal, so 45 with "k" gives "45.0k"; text longer than the buffer is cut off,
// not written past its end.
std::string OneDecimal(float value, const char* suffix) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f%s", value, suffix);
  return buffer;
}

// An unassigned label is skipped, so the other fields still print.
void Print(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

void SetOutline(engine::GameObject* object, bool on) {
  if (!object) return;
  if (auto* outline = object->GetComponent<engine::Outline>()) outline->SetEnabled(on);
}

}  // namespace

void LoanApplication::ReadFields(engine::FieldReader& f) {
  f("applicationRelatedTo", applicationRelatedTo)("spawnPoint", spawnPoint)("targetPoint", targetPoint);
  f("moveSpeed", moveSpeed)("rotateSpeed", rotateSpeed);
  f("customerName", customerName)("customerId", customerId)("peronalIncome", peronalIncome);
  f("paymentPlan", paymentPlan)("debtToIncomeRatio", debtToIncomeRatio)("loanValue", loanValue);
  f("creditScore", creditScore)("employmentStability", employmentStability)("Guorantors", Guorantors);
  f("loanPurpose", loanPurpose);
}

void LoanApplication::Start() {
  // The form is authored apart from the counters' own template, so it hands itself to its counter.
  for (const engine::Ref<BankReceptionComputer>& computer : BankReceptionComputer::All())
    if (computer && computer->counterType == applicationRelatedTo && !computer->serving->loanApplication) {
      // Taking only a counter without a form, and stopping after one, spreads several forms of the
      // same kind over several counters.
      computer->serving->loanApplication = this;
      break;
    }
  gameObject()->SetActive(false);
}

void LoanApplication::InitializedLoanApplicationUi(const Loan& loan) {
  // The full request is kept because MoveToTarget hands this copy on; the labels hold only rounded
  // text.
  customerLoanApplicationData = loan;
  Print(customerName, loan.customerName);
  Print(customerId, loan.customerID);
  Print(peronalIncome, OneDecimal(loan.personalIncome, "k"));
  Print(paymentPlan, loan.paymentPlan);
  Print(debtToIncomeRatio, OneDecimal(loan.debtToIncomeRatio, "%"));
  Print(loanValue, OneDecimal(loan.loanValue, "k"));
  Print(creditScore, std::to_string(loan.creditScore));
  Print(employmentStability, loan.employmentStatus);
  Print(Guorantors, loan.guarantor);
  Print(loanPurpose, loan.loanPurpose);
}

void LoanApplication::OnInteract(BankCounterType counterType) {
  if (counterType != BankCounterType::LoanCounter || hasInteracted || isTouch) return;
  isTouch = true;
  PlayHudButtonSound();
  StartRoutine(MoveToTarget());
  SetOutline(gameObject(), false);
}

void LoanApplication::OnResetLoanApplicationPoistion() {
  hasInteracted = false;
  // A move in progress would carry the form on after it was put back.
  StopAllRoutines();
  // MoveToTarget clears this only at its end, so a slide stopped above would otherwise leave the
  // form deaf to taps.
  isTouch = false;
  if (!spawnPoint) return;
  const engine::Transform& spawn = spawnPoint->transform();
  transform()->SetPositionAndRotation(spawn.position(), engine::LookRotation(spawn.forward()));
}

void LoanApplication::HideLoanApplication() { gameObject()->SetActive(false); }

engine::Routine LoanApplication::MoveToTarget() {
  engine::Transform& t = *transform();
  const engine::Vec3 startPosition = t.position();
  const engine::Quat startRotation = t.rotation();
  const engine::Quat turn = engine::EulerDegrees({0, -20, 0});
  float progress = 0;
  while (progress < 1) {
    // moveSpeed is progress per second, not distance: at 2 the slide takes about half a second
    // however far the target is.
    progress += engine::GameTime().deltaTime() * moveSpeed;
    // Read anew each frame, so a moving target is followed; without a target the form turns on the
    // spot.
    const engine::Vec3 end = targetPoint ? targetPoint->transform().position() : startPosition;
    t.SetPosition(startPosition + (end - startPosition) * std::clamp(progress, 0.0f, 1.0f));
    t.SetRotation(glm::slerp(startRotation, turn, std::clamp(progress, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
  // Replaces the -20 degree turn of the slide with the target's own rotation.
  if (targetPoint) t.SetPositionAndRotation(targetPoint->transform().position(), targetPoint->transform().rotation());
  isTouch = false;
  // Read until the counter puts it back: another tap would hand the request over again.
  hasInteracted = true;
  if (applicationRelatedTo == BankCounterType::LoanCounter) {
    if (LoanManager::instance) LoanManager::instance->customerLoanReqData = customerLoanApplicationData;
    if (BankReceptionUI::instance) BankReceptionUI::instance->EnableCheckloanReqButton(true);
  }
}

}  // namespace game
