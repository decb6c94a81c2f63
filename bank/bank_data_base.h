// BankDataBase: the persistent owner of the accounts database and of every statement run against it.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bank/account.h"
#include "engine/database/sqlite_connection.h"
#include "engine/database/sqlite_statement.h"
#include "engine/core/behaviour.h"

namespace game {

// Every operation opens the connection, runs one statement with bound parameters and closes it
// again; failures are logged and give the operation's empty result.
class BankDataBase : public engine::Behaviour {
 public:
  static BankDataBase* instance;

  std::string DBName = "accounts";  // the file's name, with or without ".db"
  std::string path;                 // the database file's full path
  std::unique_ptr<engine::SqliteConnection> connection;
  std::vector<Account> accounts;  // filled by ReadAccountsData only

  void ReadFields(engine::FieldReader& f) override;
  void Awake() override;
  void OnDestroy() override;

  // The table numbers the account itself, so `accountId` is ignored. False (with a log line) when
  // the row could not be written; the caller decides what that means for the visitor.
  [[nodiscard]] bool InsertDataIntoAccounts(const std::string& accountId, const std::string& name, int amount, int loan,
                                            const std::string& gender);
  // Pages in id order; an empty page means no rows are left.
  std::vector<Account> ReadAccounts(int offset, int limit);
  std::vector<Account> ReadLoanOnlyAccounts(int offset, int limit);
  int GetAccountsCount();
  // Accounts opened in this game: rows without a loan added after the shipped copy's last row.
  // None (with a log line) when either file cannot be read.
  std::optional<int> GetOpenedAccountsCount();
  int GetBlockedAccountsCount();
  std::optional<std::string> GetRandomAccountIdByGender(const std::string& gender);
  std::optional<std::string> GetRandomBlockedAccountIdByGender(const std::string& gender);
  std::optional<std::string> GetNameByAccountId(const std::string& accountId);
  int64_t GetDepositByAccountId(const std::string& accountId);
  // True when at least one row changed.
  bool SetBlockedByAccountId(const std::string& accountId, bool blocked);
  // Appends every row to `accounts` and returns it; `count` is ignored. Leaves the connection open.
  const std::vector<Account>& ReadAccountsData(int count);

 private:
  struct Param {
    const char* name;
    std::variant<int64_t, std::string_view> value;
  };
  // How one statement ended: `message` is the database's (or the row reader's) when it failed.
  struct Outcome {
    bool ok = true;
    std::string message;
    int changes = 0;
  };
  // Called per row; a returned message stops the statement with that failure.
  using RowReader = std::function<std::optional<std::string>(const engine::SqliteStatement&)>;
  // Called when a listed row cannot be read; a returned message stops the listing.
  using RowFailure = std::function<std::optional<std::string>(const std::string& message)>;

  void PrepareFile();
  bool OpenConnection();
  // Runs one statement on the (opened) connection, leaving it open.
  Outcome Execute(std::string_view sql, std::initializer_list<Param> params, const RowReader& onRow = {});
  Outcome Execute(std::string_view sql, const std::vector<Param>& params, const RowReader& onRow = {});
  Outcome ExecuteAndClose(std::string_view sql, std::initializer_list<Param> params, const RowReader& onRow = {});
  Outcome ReadPage(std::string_view sql, int offset, int limit, std::vector<Account>& page,
                   const RowFailure& onRowFailure);
  // The first row's first column; on failure a log line of `errorPrefix` and the message, and 0 or none.
  int64_t LookUpInteger(std::string_view sql, std::initializer_list<Param> params, const std::string& errorPrefix);
  std::optional<std::string> LookUpText(std::string_view sql, std::initializer_list<Param> params,
                                        const std::string& errorPrefix);
  // The statements of one random draw among the rows a filter keeps (bound from `filter`).
  struct Draw {
    std::string probe;  // the row of id @id if the filter keeps it
    std::string count;  // how many rows the filter keeps
    std::string nth;    // the @n-th of them in id order
    // `filter` is a fixed condition of the code, its values bound as parameters.
    static Draw Where(const std::string& filter);
  };
  // Every row the filter keeps is equally likely; none when it keeps none.
  std::optional<std::string> DrawAccountId(const Draw& draw, const std::vector<Param>& filter,
                                           const std::string& errorPrefix);
  // Indexes the draws rely on, added to a copy made before they were shipped.
  void EnsureDrawIndexes();
};

}  // namespace game
