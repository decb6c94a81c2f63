// BankCounterType: which service a counter computer offers, kept apart from the computer so the
// scanner, the loan form and other small users need not see the whole computer.
#pragma once

namespace game {

// A counter computer's kind; not the same order as the counters' own actions.
enum class BankCounterType { None = -1, Deposit = 0, Withdraw = 1, AccountOpening = 2, LockerCounter = 3, BillingCounter = 4, LoanCounter = 5 };

}  // namespace game
