// CustomerLoanRecordData: the granted-loans record saved under "_loanRecord".
#pragma once
#include <string>
#include <vector>

namespace game {

// Holds the loans granted to customers as a list of plain records. Each struct's Describe passes
// its fields by name and by reference to the visitor it is given, so the same description can
// serve a visitor that reads them or one that changes them.
enum class LoanType { Personal = 0, Auto = 1, Mortgage = 2, Student = 3, Business = 4 };

struct CustomerLoanRecord {
  static constexpr const char* kClassName = "CustomerLoanRecord";
  std::string customerName;
  std::string customerID;
  LoanType loanType = LoanType::Personal;
  float loanValue = 0;
  int paymentMonths = 0;
  float paymentPerMonth = 0;
  std::string paymentPlan;
  float personalIncome = 0;
  // A field missing from this list never reaches the visitor. The quoted names are separate from
  // the members, so renaming a member does not change them.
  template <class V>
  void Describe(V& v) {
    v("customerName", customerName);
    v("customerID", customerID);
    v("loanType", loanType);
    v("loanValue", loanValue);
    v("paymentMonths", paymentMonths);
    v("paymentPerMonth", paymentPerMonth);
    v("paymentPlan", paymentPlan);
    v("personalIncome", personalIncome);
  }
};

struct CustomerLoanRecordData {
  static constexpr const char* kClassName = "CustomerLoanRecordData";
  static constexpr const char* kKey = "_loanRecord";  // the key its file is saved under
  std::vector<CustomerLoanRecord> customerLoanRecords;
  template <class V>
  void Describe(V& v) {
    v("customerLoanRecords", customerLoanRecords);
  }
};

}  // namespace game
