// The bank record of a player who bought the bank and cleared it: ready, its door open, its mess
// gone and ten accounts opened; `counters` are the counters unlocked.
#pragma once

#include <utility>
#include <vector>

#include "bank/bank_manager.h"

namespace testing_support {

inline game::BankManager::BankSavableData PreparedBankRecord(std::vector<int> counters) {
  using game::BankManager;
  BankManager::BankSavableData bank = BankManager::BankSavableData::New(98, 48);
  bank.isBankPurchased = true;
  bank.isBankReady = true;
  bank.isDoorOpen = true;
  bank.bankStatus = static_cast<int>(BankManager::BankStatus::Ready);
  bank.dustBinTrashCounter = 10;
  bank.mopTrashCounter = 8;
  bank.OpenAccCustomerServed = 10;
  bank.activeCountersIndex = std::move(counters);
  return bank;
}

}  // namespace testing_support
