// A bank visitor's identity and requests: amount, card, action, names (made up or from the accounts
// database), the mismatching card, the utility bill and the loan request.
#include <array>
#include <chrono>
#include <cstdio>
#include <string>

#include "bank/bank_customer.h"
#include "bank/bank_data_base.h"
#include "bank/bank_manager.h"
#include "bank/manager_room_manager.h"
#include "engine/core/random.h"

namespace game {

namespace {
// Fills in what a visitor brings to the counter: amount, card, action, names, utility bill and
// loan request, drawn at random from fixed tables and ranges. MakeRequests runs the steps in a set
// order, because the action decides whether TakeDatabaseIdentity may use a stored account, and the
// bill and loan request copy whatever identity stands by then. The gender has to be set
// beforehand, since it selects both the name lists and the accounts. SetLoanFlags comes last and
// works from values already in the loan.
constexpr std::array kMaleFirst{"John", "Robert", "Michael", "David", "James"};
constexpr std::array kFemaleFirst{"Jane", "Emily", "Sarah", "Sophia", "Olivia"};
constexpr std::array kMaleLast{"Doe", "Smith", "Johnson", "Lee", "Anderson"};
constexpr std::array kFemaleLast{"Brown", "Wilson", "Miller", "Davis", "Martinez"};
// Indexed by the counter's action number in ActionText, so the order has to follow that numbering.
// TakeDatabaseIdentity compares the exact locker, withdrawal and loan texts; rewording one only
// here would stop those visitors getting a database identity.
constexpr std::array kCustomerActions{"Open Account",    "Withdraw Amount", "Deposit Amount",
                                      "Locker Counter",  "Billing Counter", "Loan Counter"};
// The test is `<=`, so 15 accounts still give made-up names and the sixteenth opens the database.
constexpr int kDatabaseIdentityAbove = 15;
constexpr float kBlockedChance = 0.4f;

// Range leaves out its upper bound, so a list of five yields indexes 0 to 4. The list must hold at
// least one entry, as nothing here checks for none.
template <class List>
std::string Pick(const List& list) {
  return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// `from` plus a random whole number of days up to (not including) `to`, as "dd/MM/yyyy".
std::string RandomDate(std::chrono::year_month_day from, std::chrono::year_month_day to) {
  using namespace std::chrono;
  // Converting to sys_days counts real days, so month lengths and leap years need no handling of
  // their own.
  const sys_days start{from};
  const int span = static_cast<int>((sys_days{to} - start).count());
  const year_month_day d{start + days{engine::Random::Range(0, span)}};
  char text[16];
  std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                static_cast<int>(d.year()));
  return text;
}

std::string RandomIssueDate() {
  using namespace std::chrono;
  // The end day is left out, so the latest issue date is 30/12/2024, ahead of the earliest expiry
  // date, 01/01/2026.
  return RandomDate(2010y / January / 1, 2024y / December / 31);
}

std::string RandomExpireDate() {
  using namespace std::chrono;
  return RandomDate(2026y / January / 1, 2036y / December / 31);
}

std::string FifteenDigits() {
  // The first digit is drawn from 1 to 9, so the number never starts with a zero; fourteen more
  // from 0 to 9 make fifteen.
  std::string id(1, static_cast<char>('0' + engine::Random::Range(1, 10)));
  for (int i = 0; i < 14; ++i) id += static_cast<char>('0' + engine::Random::Range(0, 10));
  return id;
}

struct BillKind {
  const char* type;
  float min, max;
};
constexpr std::array kBills{BillKind{"Rent", 400, 700}, BillKind{"Electricity", 80, 200}, BillKind{"Water", 30, 80},
                            BillKind{"Internet", 50, 120}, BillKind{"Gas", 40, 100}};

constexpr std::array kLoanPurposes{"Medical emergency",
                                   "Business expansion (new branch)",
                                   "Open Pizza House in city center",
                                   "International travel and leisure",
                                   "Pay for higher education",
                                   "Upgrade to electric car",
                                   "Home renovation project",
                                   "Wedding expenses",
                                   "Debt consolidation",
                                   "Start-up tech investment"};
// SetLoanFlags searches the finished status text for "Unemployed", so the spelling has to match in
// both places.
constexpr std::array kEmployment{"Self-employed", "Engineer", "Freelancer", "Unemployed", "Retail"};
constexpr std::array kGuarantors{"Sophia", "William", "None", "Luna"};
constexpr std::array kLenders{"SoFi", "Chase", "Wells Fargo", "Upstart", "Credit Union"};

std::string OneDecimal(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
  return text;
}
}  // namespace

std::string BankCustomer::ActionText(int counterAction) {
  // A number outside the table gives an empty text, which matches none of the actions
  // TakeDatabaseIdentity accepts.
  if (counterAction < 0 || counterAction >= static_cast<int>(kCustomerActions.size())) return "";
  return kCustomerActions[static_cast<size_t>(counterAction)];
}

std::string BankCustomer::GetFakeCustomerJoinedDate() const { return RandomIssueDate(); }
std::string BankCustomer::GetFakeCustomerExpireDate() const { return RandomExpireDate(); }
std::string BankCustomer::GetFakeCustomerID() const { return FifteenDigits(); }

void BankCustomer::MakeRequests(bool forCounter) {
  // The upper bound is left out: with the defaults of 100 and 1000 the amount is 100 to 999.
  totalAmount = engine::Random::Range(minAmount, maxAmount);
  issueDate = RandomIssueDate();
  expireDate = RandomExpireDate();
  // Drawn before TakeDatabaseIdentity, which may overwrite it with the account's id; the other way
  // round that id would be lost.
  IDNumber = FifteenDigits();

  const BankManager* bank = BankManager::instance;
  // A visitor bound for a counter asks for what that counter handles. For a chair visitor, or an
  // index outside `posCounters`, this stays null and a random action is picked.
  const auto* counter = forCounter && bank && counterIndex >= 0 && counterIndex < static_cast<int>(bank->posCounters.size())
                            ? &bank->posCounters[static_cast<size_t>(counterIndex)]
                            : nullptr;
  selectedAction = counter ? ActionText(static_cast<int>(counter->action)) : Pick(kCustomerActions);

  if (!TakeDatabaseIdentity()) {
    const bool male = gender == Gender::Male;
    customerName = male ? Pick(kMaleFirst) : Pick(kFemaleFirst);
    customerLastName = male ? Pick(kMaleLast) : Pick(kFemaleLast);
  }
  const bool male = gender == Gender::Male;
  // Drawn whatever `isFakeIdentity` says, and from the lists of the visitor's own gender.
  customerFakeName = male ? Pick(kMaleFirst) : Pick(kFemaleFirst);
  customerFakeLastName = male ? Pick(kMaleLast) : Pick(kFemaleLast);

  MakeBill();
  MakeLoanRequest();
}

bool BankCustomer::TakeDatabaseIdentity() {
  if (selectedAction != "Locker Counter" && selectedAction != "Withdraw Amount" && selectedAction != "Loan Counter")
    return false;
  BankDataBase* db = BankDataBase::instance;
  if (!db || db->GetAccountsCount() <= kDatabaseIdentityAbove) return false;
  const std::string genderText = gender == Gender::Male ? "male" : "female";
  const ManagerRoomManager* room = ManagerRoomManager::Instance;
  const bool roomBought = room && room->IsPurchased();
  // The blocked draw comes first and needs the manager room bought. With the chance at 0.4, a
  // random value of 0.3 goes on to look for a blocked account, while 0.7 goes straight to the
  // ordinary ones.
  if (roomBought && engine::Random::value() < kBlockedChance && db->GetBlockedAccountsCount() > 0) {
    // Blocked accounts of the other gender only: this visitor keeps an ordinary identity.
    if (auto id = db->GetRandomBlockedAccountIdByGender(genderText)) {
      TakeAccount(*id);
      // A blocked account without a name is passed over, and the visitor goes on to the ordinary
      // draw without being marked as blocked.
      if (!customerName.empty()) {
        isBlocked = true;
        return true;
      }
    }
  }
  if (auto id = db->GetRandomAccountIdByGender(genderText)) {
    TakeAccount(*id);
    return true;
  }
  dbCustomerId.clear();
  dbCustomerName.clear();
  return false;
}

// The stored name goes whole into `customerName`, so the last name is emptied. A failed lookup
// leaves both empty, which is what the blocked branch above tests for.
void BankCustomer::TakeAccount(const std::string& id) {
  dbCustomerId = id;
  IDNumber = id;
  dbCustomerName = BankDataBase::instance ? BankDataBase::instance->GetNameByAccountId(id).value_or("") : "";
  customerName = dbCustomerName;
  customerLastName.clear();
}

void BankCustomer::MakeBill() {
  // A repeated call keeps the first bill, whereas MakeLoanRequest builds a new request each time.
  if (isCustomerBillGenrated) return;
  const BillKind& kind = kBills[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kBills.size())))];
  // The cast drops the fraction: a water bill drawn at 45.9 becomes 45.
  const int amount = static_cast<int>(engine::Random::Range(kind.min, kind.max));
  customerBillInfo = Bill(customerName + " " + customerLastName, FifteenDigits(), kind.type, amount);
  isCustomerBillGenrated = true;
}

void BankCustomer::MakeLoanRequest() {
  Loan loan;
  loan.customerName = customerName + " " + customerLastName;
  loan.customerID = IDNumber;
  // Draws 0 to 4, and the cast checks nothing, so these numbers have to remain values of LoanType.
  loan.loanType = static_cast<LoanType>(engine::Random::Range(0, 5));
  loan.loanPurpose = Pick(kLoanPurposes);
  loan.personalIncome = engine::Random::Range(200.0f, 1500.0f);
  loan.loanValue = engine::Random::Range(100.0f, 200.0f);
  // Gives 3 to 11 months, never zero, so the division below is defined. A loan of 150 over 6
  // months gives 25, shown as "25.0K per month over 6 months".
  loan.paymentMonths = engine::Random::Range(3, 12);
  loan.paymentPerMonth = loan.loanValue / static_cast<float>(loan.paymentMonths);
  loan.paymentPlan = OneDecimal(loan.paymentPerMonth) + "K per month over " + std::to_string(loan.paymentMonths) + " months";
  loan.debtToIncomeRatio = engine::Random::Range(10.0f, 30.0f);
  loan.creditScore = engine::Random::Range(500, 850);
  loan.employmentYears = engine::Random::Range(0, 11);
  loan.employmentStatus = Pick(kEmployment) + " For " + std::to_string(loan.employmentYears) + " Years";
  loan.guarantor = Pick(kGuarantors);
  loan.lender = Pick(kLenders);
  // Has to follow the income, score, years, status and debt ratio, all of which it reads.
  SetLoanFlags(loan, isFakeIdentity);
  customerLoanRequestInfo = loan;
  isCustomerLoanRequestGenrated = true;
}

void BankCustomer::SetLoanFlags(Loan& loan, bool fakeIdentity) {
  // Needs at least two years of employment as well as a genuine identity.
  loan.hasID = loan.employmentYears > 1 && !fakeIdentity;
  // Income above 500 is enough alone; at 400, two or more years of work also count. The bank
  // statements below have no such alternative.
  loan.hasIncomeProof = loan.personalIncome > 500 ? true : loan.employmentYears > 1;
  loan.hasBankStatements = loan.personalIncome > 500 && loan.creditScore >= 600;
  // The status text is checked as well as the years, so "Unemployed For 7 Years" fails;
  // "Self-employed" does not contain the searched word and passes.
  loan.hasEmploymentVerification =
      loan.employmentStatus.find("Unemployed") == std::string::npos && loan.employmentYears > 0;
  loan.hasGoodDebt = loan.debtToIncomeRatio < 25;
}

}  // namespace game
