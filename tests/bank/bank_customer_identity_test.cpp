// Who a bank visitor is: made-up names and cards, identities from the accounts database once it
// holds more than 15 accounts, blocked holders once the manager room is bought, and the loan flags.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "bank/bank_data_base.h"
#include "bank/manager_room_manager.h"
#include "engine/core/files.h"
#include "support/visitor_scene_test.h"

using namespace game;
using testing_support::TempDir;
using testing_support::VisitorSceneTest;

namespace {

// Makes visitors through the spawner's own SpawnBankCustomer and inspects the identity they carry,
// without letting them walk. UseAccounts swaps the database behind the BankDataBase singleton, so
// it must run before VisitorFor for the new accounts to count. BuyManagerRoom sets only the saved
// flag. Since identities are drawn at random, the tests repeat the spawn and check ranges or
// shares instead of single values.
class BankCustomerIdentityTest : public VisitorSceneTest {
 protected:
  // The accounts database replaced by one with `rows` accounts, alternately male and female, the
  // first `blockedMale` male and `blockedFemale` female ones blocked.
  void UseAccounts(int rows, int blockedMale = 0, int blockedFemale = 0) {
    // The running number gives each call its own file, so a test that calls this several times
    // starts from an empty database each time.
    const std::string file = dir_.File("accounts_" + std::to_string(++files_) + ".db");
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    const auto schema = engine::files::ReadAll(std::string(LARKFIELD_SOURCE_DIR) + "/assets/database/accounts_schema.sql");
    ASSERT_TRUE(schema);
    // This raw connection only lays down the tables. It is closed before BankDataBase opens its
    // own connection to the same file.
    ASSERT_EQ(sqlite3_exec(raw, schema->c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    BankDataBase& db = *BankDataBase::instance;
    // The path and the connection are replaced together so that both refer to the new file.
    // Assigning the new connection also destroys the previous one.
    db.path = file;
    db.connection = std::make_unique<engine::SqliteConnection>(file);
    int male = 0, female = 0;
    for (int i = 0; i < rows; ++i) {
      // Even rows are male and odd ones female, so 20 rows give ten of each.
      const bool isMale = i % 2 == 0;
      ASSERT_TRUE(db.InsertDataIntoAccounts("", (isMale ? "Holder M" : "Holder F") + std::to_string(i), 100, 0,
                                            isMale ? "male" : "female"));
      // Only the counter for this row's gender moves, since the conditional evaluates one branch.
      // With blockedMale at 3, the male rows 0, 2 and 4 are blocked and row 6 is not.
      const bool blocked = isMale ? male++ < blockedMale : female++ < blockedFemale;
      // The insert reports only success, so the new row is read back at position i to learn its
      // account id.
      if (blocked) db.SetBlockedByAccountId(db.ReadAccounts(i, 1).front().accountId, true);
    }
    ASSERT_EQ(db.GetAccountsCount(), rows);
  }
  // A new visitor made for counter `counter` as the spawner makes one.
  BankCustomer* VisitorFor(int counter, const char* templ = "bank_customer_male_0") {
    // With a single template in the list, the spawner's rotation cannot pick another gender or
    // look.
    Spawner().avlCustomers = {{templ}};
    Spawner().moveTowardCounter = true;
    Bank().posCounters[static_cast<size_t>(counter)].isActive = true;
    engine::Transform* seat = &Bank().posCounters[static_cast<size_t>(counter)].servingPoint->transform();
    // The seat is not marked occupied by this helper, so a test can make dozens of visitors for
    // the same counter.
    engine::GameObject* root = Spawner().SpawnBankCustomer(seat, counter, 0, seat, 0);
    // The spawner returns the root object, and the visitor component may sit on a child, hence the
    // search downwards.
    return root->GetComponentInChildren<BankCustomer>();
  }
  void BuyManagerRoom(bool bought) { ManagerRoomManager::Instance->managerRoomSaveableData->isManagerRoomPurchased = bought; }
  TempDir dir_;
  int files_ = 0;
};

// These are indices into posCounters and must match the order of the counters in the scene.
constexpr int kWithdrawCounter = 2, kDepositCounter = 1, kLockerCounter = 3, kLoanCounter = 5;

TEST_F(BankCustomerIdentityTest, AMadeUpVisitorHasACardInRangeAndTheActionOfItsCounter) {
  // With no ticket machines or ATMs the spawner brings nobody by itself, so the visitors seen are
  // those the test makes.
  OpenFurnishedBank(0, 0, 0);
  // The three groups are day, month or year parts by position. Only the last, four-digit one is
  // used below.
  const std::regex date(R"((\d\d)/(\d\d)/(\d{4}))");
  for (int i = 0; i < 40; ++i) {
    BankCustomer* v = VisitorFor(kDepositCounter, i % 2 ? "bank_customer_female_1" : "bank_customer_male_1");
    EXPECT_EQ(v->CustomerAction(), "Deposit Amount");
    EXPECT_TRUE(v->dbCustomerId.empty());
    EXPECT_GE(v->CustomerAmount(), v->minAmount);
    // The lower bound can be drawn and the upper one cannot.
    EXPECT_LT(v->CustomerAmount(), v->maxAmount);
    // Fifteen digits, the first of them never zero.
    EXPECT_TRUE(std::regex_match(v->GetCustomerID(), std::regex("[1-9][0-9]{14}"))) << v->GetCustomerID();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(v->issueDate, m, date)) << v->issueDate;
    // Issue years end at 2024 and expiry years start at 2026, so no card can expire before it was
    // issued.
    EXPECT_GE(std::stoi(m[3]), 2010);
    EXPECT_LE(std::stoi(m[3]), 2024);
    ASSERT_TRUE(std::regex_match(v->expireDate, m, date)) << v->expireDate;
    EXPECT_GE(std::stoi(m[3]), 2026);
    EXPECT_LE(std::stoi(m[3]), 2036);
    EXPECT_FALSE(v->GetCustomerLastName().empty());
    EXPECT_EQ(v->customerBillInfo.consumerName, v->GetCustomerName() + " " + v->GetCustomerLastName());
    EXPECT_EQ(v->customerBillInfo.status, "unpaid");
    EXPECT_EQ(v->customerLoanRequestInfo.customerID, v->GetCustomerID());
  }
  const BankCustomer* v = Visitors().front();
  // Each call makes a new number, so a caller that needs the same one twice has to keep it.
  EXPECT_NE(v->GetFakeCustomerID(), v->GetFakeCustomerID());
}

TEST_F(BankCustomerIdentityTest, WithdrawalLockerAndLoanVisitorsTakeDatabaseIdentitiesOnlyAboveFifteenAccounts) {
  OpenFurnishedBank(0, 0, 0);
  // The two sizes sit on either side of the limit: 15 accounts are still too few, 16 are enough.
  for (const auto& [rows, fromDatabase] : {std::pair{15, false}, {16, true}}) {
    UseAccounts(rows);
    for (int counter : {kWithdrawCounter, kLockerCounter, kLoanCounter, kDepositCounter}) {
      BankCustomer* v = VisitorFor(counter, counter == kLockerCounter ? "bank_customer_female_0" : "bank_customer_male_0");
      // The deposit counter serves as the control, as its visitors stay made up even with 16
      // accounts.
      const bool expected = fromDatabase && counter != kDepositCounter;
      EXPECT_EQ(!v->dbCustomerId.empty(), expected) << rows << " rows, counter " << counter;
      if (!expected) continue;
      EXPECT_EQ(v->GetCustomerID(), v->dbCustomerId);
      EXPECT_EQ(v->GetCustomerName(), v->dbCustomerName);
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(v->GetCustomerName().rfind(v->gender == Gender::Male ? "Holder M" : "Holder F", 0), 0u) << "of its gender";
      EXPECT_TRUE(v->GetCustomerLastName().empty());
      // The last name is empty but the separator is still added, so a holder called "Holder M4" is
      // billed as "Holder M4 ".
      EXPECT_EQ(v->customerBillInfo.consumerName, v->GetCustomerName() + " ") << "the name and one blank";
    }
  }
}

TEST_F(BankCustomerIdentityTest, BlockedHoldersComeOnlyOnceTheManagerRoomIsBoughtAndOnlyOfTheVisitorsGender) {
  OpenFurnishedBank(0, 0, 0);
  const struct {
    bool roomBought;
    int blockedMale, blockedFemale;
    bool someBlocked;
  } cases[] = {{false, 3, 3, false}, {true, 3, 3, true}, {true, 0, 4, false}};
  for (const auto& c : cases) {
    // Of ten male accounts at most three are blocked, so an unblocked holder can always be found
    // for the visitor.
    UseAccounts(20, c.blockedMale, c.blockedFemale);
    BuyManagerRoom(c.roomBought);
    int blocked = 0;
    const int visitors = 60;
    for (int i = 0; i < visitors; ++i) {
      BankCustomer* v = VisitorFor(kWithdrawCounter);  // a male template
      blocked += v->isBlocked;
      EXPECT_FALSE(v->GetCustomerName().empty()) << "never a nameless visitor";
      EXPECT_FALSE(v->dbCustomerId.empty());
    }
    if (c.someBlocked) {
      // The draw is random, so the limits are wide: of 60 visitors more than 12 and fewer than 36
      // must be blocked, with 40 % being 24.
      EXPECT_GT(blocked, visitors / 5) << "about 40 % try a blocked account first";
      EXPECT_LT(blocked, visitors * 3 / 5);
    } else {
      EXPECT_EQ(blocked, 0) << c.roomBought << " " << c.blockedMale;
    }
  }
}

// SetLoanFlags is static and works on a plain Loan, so no scene is needed.
TEST(BankCustomerLoanFlagsTest, DocumentsFollowIncomeScoreEmploymentAndDebt) {
  const struct {
    float income;
    int score, years;
    const char* status;
    float ratio;
    bool id, incomeProof, statements, employment, goodDebt;
  } cases[] = {
      {600, 650, 3, "Engineer For 3 Years", 20, true, true, true, true, true},
      {400, 700, 1, "Retail For 1 Years", 26, false, false, false, true, false},
      {400, 700, 2, "Retail For 2 Years", 24.9f, true, true, false, true, true},
      {501, 599, 0, "Freelancer For 0 Years", 25, false, true, false, false, false},
      {1500, 849, 10, "Unemployed For 10 Years", 10, true, true, true, false, true},
  };
  for (const auto& c : cases) {
    Loan loan;
    loan.personalIncome = c.income;
    loan.creditScore = c.score;
    loan.employmentYears = c.years;
    loan.employmentStatus = c.status;
    loan.debtToIncomeRatio = c.ratio;
    BankCustomer::SetLoanFlags(loan, false);
    EXPECT_EQ(loan.hasID, c.id) << c.status;
    EXPECT_EQ(loan.hasIncomeProof, c.incomeProof) << c.status;
    EXPECT_EQ(loan.hasBankStatements, c.statements) << c.status;
    EXPECT_EQ(loan.hasEmploymentVerification, c.employment) << c.status;
    EXPECT_EQ(loan.hasGoodDebt, c.goodDebt) << c.status;
    // The same loan is used again with its flags already set, so a mismatch has to clear hasID and
    // not merely leave it alone.
    BankCustomer::SetLoanFlags(loan, true);
    EXPECT_FALSE(loan.hasID) << "a mismatching card never counts as an identity document";
  }
}

TEST_F(BankCustomerIdentityTest, ALoanRequestStaysWithinItsRanges) {
  OpenFurnishedBank(0, 0, 0);
  for (int i = 0; i < 40; ++i) {
    const Loan& loan = VisitorFor(kLoanCounter)->customerLoanRequestInfo;
    EXPECT_GE(loan.personalIncome, 200);
    EXPECT_LE(loan.personalIncome, 1500);
    EXPECT_GE(loan.loanValue, 100);
    EXPECT_LE(loan.loanValue, 200);
    EXPECT_GE(loan.paymentMonths, 3);
    EXPECT_LE(loan.paymentMonths, 11);
    EXPECT_FLOAT_EQ(loan.paymentPerMonth, loan.loanValue / static_cast<float>(loan.paymentMonths));
    // The monthly amount is printed with one decimal, for example "25.0K per month over 6 months".
    EXPECT_TRUE(std::regex_match(loan.paymentPlan, std::regex(R"(\d+\.\dK per month over \d+ months)"))) << loan.paymentPlan;
    EXPECT_GE(loan.creditScore, 500);
    EXPECT_LE(loan.creditScore, 849);
    EXPECT_LE(loan.employmentYears, 10);
    EXPECT_FALSE(loan.requiresCollateral || loan.collateralProvided || loan.isApproved);
  }
}

}  // namespace
