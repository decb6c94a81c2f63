// Account: one row of the accounts database as the listings return it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct Account {
  std::optional<std::string> Name;  // none when the row holds NULL
  std::string accountId;
  int64_t amount = 0;
  int64_t loan = 0;
  int64_t blocked = 0;  // 1 blocked by the manager, 0 not
  std::optional<std::string> gender;
  int rowNo = 0;  // 1-based position in the whole listing; 0 from the whole-table read

  bool operator==(const Account&) const = default;
};

}  // namespace game
