// The loan form at the loan counter in the real game scene, and the granted-loans record.
#include <gtest/gtest.h>

#include "bank/loan_application.h"
#include "bank/loan_manager.h"
#include "core/serialization_manager.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "support/game_scene_test.h"

using namespace game;

namespace {

// The tests use the form that the real scene holds. The first follows one form through a visit:
// filled, tapped, moved to the reading spot, handed to LoanManager on arrival and put back. The
// second leaves the form out and checks that LoanManager stores a granted loan in its file.
class LoanForm : public testing_support::GameSceneTest {
 protected:
  // The scene must hold exactly one form. The first test activates it only after finding it here,
  // so the search has to reach it before that.
  LoanApplication& Form() {
    auto forms = engine().FindObjectsOfType<LoanApplication>(true);
    EXPECT_EQ(forms.size(), 1u);
    return *forms.front();
  }
  static Loan Request() {
    Loan loan;
    loan.customerName = "Nadia Orr";
    loan.customerID = "100000000000042";
    loan.personalIncome = 62.25f;
    loan.loanValue = 154.7f;
    loan.paymentPlan = "Monthly";
    loan.debtToIncomeRatio = 31.04f;
    loan.creditScore = 712;
    loan.employmentStatus = "Full-time";
    loan.guarantor = "None";
    loan.loanPurpose = "A bigger bakery oven";
    return loan;
  }
};

TEST_F(LoanForm, PrintsTheRequestAndReachesTheReadingSpotInHalfASecond) {
  StartGame();
  LoanApplication& form = Form();
  form.gameObject()->SetActive(true);
  form.InitializedLoanApplicationUi(Request());
  EXPECT_EQ(form.customerName->text, "Nadia Orr");
  // 62.25 has an exact binary value and lies midway between 62.2 and 62.3. The expected text takes
  // the even digit, where rounding half up would print 62.3k.
  EXPECT_EQ(form.peronalIncome->text, "62.2k");
  EXPECT_EQ(form.loanValue->text, "154.7k");
  EXPECT_EQ(form.debtToIncomeRatio->text, "31.0%");
  EXPECT_EQ(form.creditScore->text, "712");
  EXPECT_EQ(form.Guorantors->text, "None");

  // Taken before any accepted tap, so it is the place the reset must return the form to.
  const engine::Vec3 rest = form.transform()->position();
  form.OnInteract(BankCounterType::Deposit);
  EXPECT_FALSE(form.isTouch) << "a tap at another counter does nothing";

  form.OnInteract(BankCounterType::LoanCounter);
  EXPECT_TRUE(form.isTouch);
  // A quarter of a second is half of the move. The 0.3 seconds further down bring the total to
  // 0.55, just past its end.
  StepSeconds(0.25);
  EXPECT_TRUE(form.isTouch) << "still moving";
  EXPECT_EQ(LoanManager::instance->customerLoanReqData.customerName, "") << "handed over only on arrival";
  form.OnInteract(BankCounterType::LoanCounter);  // ignored while it moves
  StepSeconds(0.3);
  // The flag holds only during the move, so its fall marks the arrival, when the request is handed
  // over.
  EXPECT_FALSE(form.isTouch);
  EXPECT_NEAR(glm::distance(form.transform()->position(), form.targetPoint->transform().position()), 0, 1e-4f);
  EXPECT_EQ(LoanManager::instance->customerLoanReqData.customerName, "Nadia Orr");
  form.OnInteract(BankCounterType::LoanCounter);
  EXPECT_FALSE(form.isTouch) << "a form being read takes no further tap";

  // No step runs between this call and the position check, so the form must jump back at once
  // rather than glide. The call also ends the reading state that refused the previous tap.
  form.OnResetLoanApplicationPoistion();
  EXPECT_NEAR(glm::distance(form.transform()->position(), rest), 0, 1e-4f);
  form.OnInteract(BankCounterType::LoanCounter);
  EXPECT_TRUE(form.isTouch) << "put back, it can be read again";
}

TEST_F(LoanForm, AMissingRecordStartsEmptyAndAGrantedLoanIsWrittenAtOnce) {
  StartGame();
  LoanManager& hub = *LoanManager::instance;
  ASSERT_TRUE(hub.isDataInitialized);
  // With no file saved yet the record must still be an object with an empty list, since a granted
  // loan is added to that list.
  ASSERT_TRUE(hub.customersLoanRecordData);
  EXPECT_TRUE(hub.customersLoanRecordData->customerLoanRecords.empty());
  Loan loan = Request();
  loan.loanType = LoanType::Business;
  loan.paymentMonths = 24;
  hub.AddCustomerLoanDataInList(loan);
  // Read back from storage with no step or save run in between, so only the add itself can have
  // written the file.
  auto saved = SerializationManager::LoadFile<CustomerLoanRecordData>(CustomerLoanRecordData::kKey);
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->customerLoanRecords.size(), 1u);
  EXPECT_EQ(saved->customerLoanRecords[0].customerName, "Nadia Orr");
  EXPECT_EQ(saved->customerLoanRecords[0].loanType, LoanType::Business);
  EXPECT_EQ(saved->customerLoanRecords[0].paymentMonths, 24);
  // Compared with a float tolerance, as the value has been through the saved form and back.
  EXPECT_FLOAT_EQ(saved->customerLoanRecords[0].loanValue, 154.7f);
}

}  // namespace
