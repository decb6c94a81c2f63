// BankDataBase: preparing the accounts file on wake, and the statements of the accounts table.
#include "bank/bank_data_base.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/singleton.h"

namespace game {

using engine::SqliteConnection;
using engine::SqliteStatement;

// Readies a writable SQLite accounts file in the player's data folder and answers the game's
// questions about accounts through it. On wake a damaged file is moved aside, a missing one is
// copied from the read-only data, and the indexes for random draws are added; later operations
// share the path and connection set there. A query hands a fixed SQL text, bound values and often
// a row callback to Execute, which opens the connection and steps through the rows. Execute leaves
// the connection open, so closing it falls to its callers, mostly by way of ExecuteAndClose.
REGISTER_COMPONENT(BankDataBase);

BankDataBase* BankDataBase::instance = nullptr;

namespace {

// The blocked column is not listed, so a new row gets whatever default the table gives it.
constexpr std::string_view kInsert =
    "INSERT INTO accounts (name, amount, loan, gender) VALUES (@name, @amount, @loan, @gender)";
// The fixed order by id is what makes paging work: without it SQLite promises no row order, and
// pages read with different offsets could repeat or miss rows. The column order must stay the one
// ReadAccount expects.
constexpr std::string_view kPage =
    "SELECT accountid, name, amount, loan, blocked, gender FROM accounts "
    "ORDER BY id ASC LIMIT @limit OFFSET @offset";
// The cast makes a loan stored as text compare as a number: '250' counts as 250, and text without
// leading digits counts as 0, so such a row is left out.
constexpr std::string_view kLoanPage =
    "SELECT accountid, name, amount, loan, blocked, gender FROM accounts WHERE CAST(loan AS INTEGER) > 0 "
    "ORDER BY id ASC LIMIT @limit OFFSET @offset";
constexpr std::string_view kCount = "SELECT COUNT(*) FROM accounts";
// MAX gives NULL on an empty table; IFNULL turns that into 0, so an empty shipped table makes
// every row with a positive id count as added later.
constexpr std::string_view kLastId = "SELECT IFNULL(MAX(id), 0) FROM accounts";
// Relies on new rows getting ids above those already in the shipped copy. If that copy ends at id
// 500, the rows from 501 on with no loan are counted.
constexpr std::string_view kOpenedCount =
    "SELECT COUNT(*) FROM accounts WHERE id > @shippedLastId AND CAST(loan AS INTEGER) = 0";
constexpr std::string_view kBlockedCount = "SELECT COUNT(*) FROM accounts WHERE blocked = 1";
// The random draws: ids are probed at random first (a key look-up each), then, should the filter
// keep too few rows for probing to find one soon, the n-th kept row is read through an index.
// Apart, each is one key look-up; together in one select they scan the table.
constexpr std::string_view kIdRange = "SELECT (SELECT MIN(id) FROM accounts), (SELECT MAX(id) FROM accounts)";
// Tries before the draw turns to counting. With ids free of gaps and a filter keeping half the
// rows, 64 misses in a row practically never happen; with one keeping 1 in 100 they happen about
// half the time (0.99 to the power 64 is about 0.53).
constexpr int kProbes = 64;
// IF NOT EXISTS lets these run on each wake, also on a file that has the indexes already. Their
// columns match the filters of the two draws: gender alone, and blocked with gender.
constexpr std::string_view kDrawIndexes[] = {
    "CREATE INDEX IF NOT EXISTS accounts_by_gender ON accounts(gender)",
    "CREATE INDEX IF NOT EXISTS accounts_blocked_by_gender ON accounts(blocked, gender)",
};
// Should several rows share an accountid, the one with the lowest id answers, here and in the
// deposit look-up, so both describe the same row.
constexpr std::string_view kNameById = "SELECT name FROM accounts WHERE accountid = @accountId ORDER BY id LIMIT 1";
constexpr std::string_view kDepositById =
    "SELECT amount FROM accounts WHERE accountid = @accountId ORDER BY id LIMIT 1";
// Has no limit, so all rows sharing the accountid are changed together.
constexpr std::string_view kSetBlocked = "UPDATE accounts SET blocked = @blocked WHERE accountid = @accountId";
constexpr std::string_view kWholeTable = "SELECT * FROM accounts";

// A damaged file is kept beside the fresh copy under this suffix, with its journal files.
constexpr const char* kDamagedSuffix = ".damaged";
// SQLite finds these files by the database's name plus the suffix. One left behind would be taken
// for the fresh copy's own journal, so they move together with the damaged file.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Both "accounts" and "accounts.db" give "accounts.db". The shipped copy and the player's copy are
// looked up under this same name.
std::string FileName(const std::string& dbName) { return dbName.ends_with(".db") ? dbName : dbName + ".db"; }

// The columns every statement relies on.
constexpr const char* kRequiredColumns[] = {"id", "accountid", "name", "amount", "loan", "blocked", "gender"};

// Why the file cannot serve as the accounts database, or none when it can (or cannot be judged
// now). Opened for writing, as the game will, so that a journal left by an interrupted write is
// rolled back first. A file that is sound but lacks the table or a column would fail every query
// for good, so it counts as damaged too.
std::optional<std::string> ProblemOf(const std::string& file) {
  SqliteConnection check(file);
  // A file that cannot be opened just now is not called damaged: moving it aside would take the
  // player's accounts away over what may be a passing failure.
  if (!check.Open()) return std::nullopt;
  {
    // The inner block ends this statement before the next one is prepared on the same connection.
    SqliteStatement stmt(check.handle(), "PRAGMA quick_check");
    // Failing to run the check counts as damage only when the error itself says so. Other errors,
    // such as a lock held elsewhere, leave the file in place.
    if (!stmt.ok() || stmt.Next() != SqliteStatement::Step::Row)
      return check.LastErrorIsDamage() ? std::optional<std::string>(check.LastError()) : std::nullopt;
    // A sound file gives one row reading "ok"; otherwise the first row describes a problem, and
    // that text becomes the reason in the log.
    const auto verdict = stmt.Text(0);
    if (verdict != "ok") return verdict.value_or("failed the check");
  }
  // Gives one row per column with the column's name at position 1, and no rows at all for a table
  // that does not exist, which is how the missing table is told apart below.
  SqliteStatement columns(check.handle(), "PRAGMA table_info(accounts)");
  if (!columns.ok()) return std::nullopt;
  std::vector<std::string> found;
  for (auto step = columns.Next(); step == SqliteStatement::Step::Row; step = columns.Next())
    found.push_back(columns.Text(1).value_or(""));
  if (found.empty()) return "it has no accounts table";
  // Gathers the missing names into one text: with loan and gender absent it reads "loan, gender".
  std::string missing;
  for (const char* column : kRequiredColumns)
    if (std::find(found.begin(), found.end(), column) == found.end())
      missing += (missing.empty() ? "" : ", ") + std::string(column);
  if (!missing.empty()) return "its accounts table lacks the columns " + missing;
  return std::nullopt;
}

void SetAsideIfDamaged(const std::string& target) {
  if (!engine::files::Exists(target)) return;
  const auto problem = ProblemOf(target);
  if (!problem) return;
  // One suffix is picked for the whole group, so the database and its journal files stay
  // recognisable as belonging together.
  const std::string suffix = engine::files::FreeAsideSuffix(target, kDamagedSuffix);
  engine::log::Error("The accounts database {} is damaged ({}); keeping it as {}{} and starting from a fresh copy",
                     target, *problem, target, suffix);
  // If the damaged file cannot be moved, its journal files must stay beside it too. The target
  // then still exists, and PrepareFile makes no fresh copy over it.
  if (!engine::files::MoveAside(target, suffix)) return;
  for (const char* companion : kCompanionSuffixes)
    if (engine::files::Exists(target + companion)) engine::files::MoveAside(target + companion, suffix);
}

void CopyFromReadOnlyData(const std::string& name, const std::string& target) {
  const std::string source = engine::files::Join(engine::Paths::ReadOnlyDataPath(), name);
  const auto bytes = engine::files::ReadAll(source);
  if (!bytes) {
    engine::log::Error("Could not copy the accounts database: cannot read {}", source);
    return;
  }
  // Written atomically, so an interrupted copy does not leave half a database that the next start
  // would take for the player's file.
  engine::files::WriteAtomic(target, *bytes);
}

std::string NotANumber(const SqliteStatement& row, int column) {
  return "column " + row.ColumnName(column) + " does not hold a number";
}

// One row whose columns from `first` on are accountid, name, amount, loan, blocked, gender.
std::optional<Account> ReadAccount(const SqliteStatement& row, int first, std::string& error) {
  // The highest column read is first + 5. A page query starts at 0 and needs 6 columns; the
  // whole-table read starts at 1 and needs 7.
  if (row.ColumnCount() < first + 6) {
    error = "the accounts table lacks columns";
    return std::nullopt;
  }
  Account account;
  account.accountId = row.Text(first).value_or("");
  account.Name = row.Text(first + 1);
  account.gender = row.Text(first + 5);
  // The order matches the columns from first + 2 on. With first = 0, i = 1 reads column 3 into the
  // loan.
  int64_t* numbers[] = {&account.amount, &account.loan, &account.blocked};
  for (int i = 0; i < 3; ++i) {
    const auto value = row.Integer(first + 2 + i);
    // A value that does not read as a number fails the whole row instead of passing as 0, which
    // would show a wrong balance. The error names the column.
    if (!value) {
      error = NotANumber(row, first + 2 + i);
      return std::nullopt;
    }
    *numbers[i] = *value;
  }
  return account;
}

}  // namespace

void BankDataBase::ReadFields(engine::FieldReader& f) { f("DBName", DBName); }

void BankDataBase::Awake() {
  // Runs before the instance check, so the file is prepared even by a component that is then not
  // kept.
  PrepareFile();
  if (!engine::KeepFirstInstance(instance, this)) return;
  engine::DontDestroyOnLoad(gameObject());
}

void BankDataBase::OnDestroy() { engine::ReleaseInstance(instance, this); }

void BankDataBase::PrepareFile() {
  const std::string name = FileName(DBName);
  const std::string target = engine::files::Join(engine::Paths::PersistentDataPath(), name);
  // Must come before the existence test: moving a damaged file aside is what makes the target
  // missing and so brings in the fresh copy.
  SetAsideIfDamaged(target);
  // Copied only while missing: an existing file holds the player's accounts.
  if (!engine::files::Exists(target)) CopyFromReadOnlyData(name, target);
  // The error code overload does not throw; should the full path not be found, the joined path is
  // used as it is.
  std::error_code ec;
  const auto full = std::filesystem::absolute(target, ec);
  path = ec ? target : full.string();
  connection = std::make_unique<SqliteConnection>(path);
  // Needs both the path and the connection set above, since it goes through Execute.
  EnsureDrawIndexes();
}

bool BankDataBase::OpenConnection() {
  // PrepareFile normally made the connection; this covers a call that comes before it.
  if (!connection) connection = std::make_unique<SqliteConnection>(path);
  return connection->Open();
}

BankDataBase::Outcome BankDataBase::Execute(std::string_view sql, std::initializer_list<Param> params,
                                            const RowReader& onRow) {
  return Execute(sql, std::vector<Param>(params), onRow);
}

BankDataBase::Outcome BankDataBase::Execute(std::string_view sql, const std::vector<Param>& params,
                                            const RowReader& onRow) {
  // A failure without its own text takes the connection's last error, so it has to be built before
  // anything else uses or closes the connection.
  auto failure = [this](std::string message = {}) {
    return Outcome{false, message.empty() ? connection->LastError() : std::move(message), 0};
  };
  if (!OpenConnection()) return failure();
  // The statement lives only inside this call. It is gone before a caller closes the connection,
  // which SQLite needs for a clean close.
  SqliteStatement stmt(connection->handle(), sql);
  if (!stmt.ok()) return failure();
  for (const Param& p : params) {
    // The visit picks the integer or the text binding by what the parameter holds. Text is held as
    // a view, so the caller's string must live until Execute returns.
    const bool bound = std::visit([&](const auto& value) { return stmt.Bind(p.name, value); }, p.value);
    if (!bound) return failure(std::string("cannot bind ") + p.name);
  }
  for (;;) {
    switch (stmt.Next()) {
      case SqliteStatement::Step::Done:
        return Outcome{true, {}, connection->Changes()};
      case SqliteStatement::Step::Failed:
        return failure();
      case SqliteStatement::Step::Row:
        // Without a callback the rows are stepped over. The break leaves only the switch, so the
        // loop goes on to the next row until the statement is done or fails.
        if (!onRow) break;
        if (auto error = onRow(stmt)) return failure(std::move(*error));
        break;
    }
  }
}

BankDataBase::Outcome BankDataBase::ExecuteAndClose(std::string_view sql, std::initializer_list<Param> params,
                                                    const RowReader& onRow) {
  // The outcome carries its own copy of the message, so closing afterwards cannot lose or change
  // it.
  Outcome outcome = Execute(sql, params, onRow);
  connection->Close();
  return outcome;
}

bool BankDataBase::InsertDataIntoAccounts([[maybe_unused]] const std::string& accountId, const std::string& name,
                                          int amount, int loan, const std::string& gender) {
  const Outcome outcome =
      Execute(kInsert, {{"@name", name}, {"@amount", amount}, {"@loan", loan}, {"@gender", gender}});
  if (!outcome.ok) {
    // Left open, as after any failed insert; the next operation uses and closes it.
    engine::log::Error("InsertDataIntoAccounts: {}", outcome.message);
    return false;
  }
  connection->Close();
  return true;
}

BankDataBase::Outcome BankDataBase::ReadPage(std::string_view sql, int offset, int limit, std::vector<Account>& page,
                                             const RowFailure& onRowFailure) {
  // A negative offset starts at the first row. The limit is held to at least 1 because SQLite
  // reads a negative limit as no limit and would return the whole table.
  const int first = std::max(0, offset);
  return ExecuteAndClose(sql, {{"@limit", std::max(1, limit)}, {"@offset", first}},
                         [&](const SqliteStatement& row) -> std::optional<std::string> {
                           std::string error;
                           auto account = ReadAccount(row, 0, error);
                           // The caller's handler decides: a message ends the listing as a
                           // failure, none skips this row and reads on.
                           if (!account) return onRowFailure(error);
                           // Numbers rows across pages from 1, relying on the page being empty at
                           // the start: with offset 20, the third row gets 20 + 2 + 1 = 23. A
                           // skipped row uses up no number.
                           account->rowNo = first + static_cast<int>(page.size()) + 1;
                           page.push_back(std::move(*account));
                           return std::nullopt;
                         });
}

std::vector<Account> BankDataBase::ReadAccounts(int offset, int limit) {
  std::vector<Account> page;
  // The first unreadable row stops the listing; the rows read before it are still returned.
  const Outcome outcome = ReadPage(kPage, offset, limit, page, [](const std::string& error) { return error; });
  if (!outcome.ok) engine::log::Error("ReadAccounts: {}", outcome.message);
  return page;
}

std::vector<Account> BankDataBase::ReadLoanOnlyAccounts(int offset, int limit) {
  std::vector<Account> page;
  // Unlike ReadAccounts, logs an unreadable row and goes on with the next, so one bad row does not
  // hide the loans after it.
  const Outcome outcome = ReadPage(kLoanPage, offset, limit, page, [](const std::string& error) {
    engine::log::Error("[DB READ ERROR] {}", error);
    return std::optional<std::string>();
  });
  if (!outcome.ok) engine::log::Error("[SQL ERROR] ReadLoanOnlyAccounts failed: {}", outcome.message);
  return page;
}

int64_t BankDataBase::LookUpInteger(std::string_view sql, std::initializer_list<Param> params,
                                    const std::string& errorPrefix) {
  // Stays 0 when no row matches, so a caller cannot tell a missing account from a zero value. The
  // statements passed in give at most one row.
  int64_t value = 0;
  const Outcome outcome = ExecuteAndClose(sql, params, [&](const SqliteStatement& row) -> std::optional<std::string> {
    const auto number = row.Integer(0);
    if (!number) return NotANumber(row, 0);
    value = *number;
    return std::nullopt;
  });
  if (!outcome.ok) {
    engine::log::Error("{}{}", errorPrefix, outcome.message);
    return 0;
  }
  return value;
}

std::optional<std::string> BankDataBase::LookUpText(std::string_view sql, std::initializer_list<Param> params,
                                                    const std::string& errorPrefix) {
  std::optional<std::string> text;
  const Outcome outcome = ExecuteAndClose(sql, params, [&](const SqliteStatement& row) {
    text = row.Text(0);
    return std::optional<std::string>();
  });
  if (!outcome.ok) {
    engine::log::Error("{}{}", errorPrefix, outcome.message);
    return std::nullopt;
  }
  return text;
}

int BankDataBase::GetAccountsCount() {
  return static_cast<int>(LookUpInteger(kCount, {}, "Error counting accounts: "));
}

std::optional<int> BankDataBase::GetOpenedAccountsCount() {
  // A separate connection to the shipped copy, so the player's connection and path are untouched.
  SqliteConnection shipped(engine::files::Join(engine::Paths::ReadOnlyDataPath(), FileName(DBName)));
  std::optional<int64_t> lastId;
  if (shipped.Open()) {
    SqliteStatement stmt(shipped.handle(), kLastId);
    if (stmt.ok() && stmt.Next() == SqliteStatement::Step::Row) lastId = stmt.Integer(0);
  }
  // Without the shipped copy's last id there is nothing to compare with; none is returned so that
  // callers do not take it for a count of 0.
  if (!lastId) {
    engine::log::Error("Error counting opened accounts: cannot read the shipped copy {}: {}", shipped.file(),
                       shipped.LastError());
    return std::nullopt;
  }
  std::optional<int64_t> opened;
  const Outcome outcome = ExecuteAndClose(kOpenedCount, {{"@shippedLastId", *lastId}},
                                          [&](const SqliteStatement& row) -> std::optional<std::string> {
                                            opened = row.Integer(0);
                                            return opened ? std::nullopt : std::optional(NotANumber(row, 0));
                                          });
  if (!outcome.ok || !opened) {
    engine::log::Error("Error counting opened accounts: {}", outcome.message);
    return std::nullopt;
  }
  return static_cast<int>(*opened);
}

int BankDataBase::GetBlockedAccountsCount() {
  return static_cast<int>(LookUpInteger(kBlockedCount, {}, "[BankDataBase] Error counting blocked accounts: "));
}

// Builds the three statements from one condition so that they agree on which rows are kept. The
// condition must not use the names @id and @n, which the draw binds itself.
BankDataBase::Draw BankDataBase::Draw::Where(const std::string& filter) {
  return {"SELECT accountid FROM accounts WHERE id = @id AND " + filter,
          "SELECT COUNT(*) FROM accounts WHERE " + filter,
          "SELECT accountid FROM accounts WHERE " + filter + " ORDER BY id LIMIT 1 OFFSET @n"};
}

std::optional<std::string> BankDataBase::GetRandomAccountIdByGender(const std::string& gender) {
  // Built on the first call and reused; the gender is bound at each draw, so one set of statements
  // serves all genders.
  static const Draw kByGender = Draw::Where("gender = @gender");
  return DrawAccountId(kByGender, {{"@gender", gender}},
                       "Error fetching random accountid by gender (" + gender + "): ");
}

std::optional<std::string> BankDataBase::GetRandomBlockedAccountIdByGender(const std::string& gender) {
  static const Draw kBlockedByGender = Draw::Where("blocked = 1 AND gender = @gender");
  return DrawAccountId(kBlockedByGender, {{"@gender", gender}},
                       "Error fetching blocked accountid by gender (" + gender + "): ");
}

// A probe picks an id uniformly in the table's range and keeps it only when the filter does, so a
// successful probe is uniform over the kept rows; so is the n-th row with n uniform below their
// count. Either way each kept row is equally likely, as with sorting them at random.
std::optional<std::string> BankDataBase::DrawAccountId(const Draw& draw, const std::vector<Param>& filter,
                                                       const std::string& errorPrefix) {
  std::optional<std::string> drawn;
  auto fail = [&](const Outcome& outcome) {
    connection->Close();
    engine::log::Error("{}{}", errorPrefix, outcome.message);
    return std::nullopt;
  };
  auto readId = [&](const SqliteStatement& row) {
    drawn = row.Text(0);
    return std::optional<std::string>();
  };
  // These starting values stand for an empty table: last below first gives a span of 0, which
  // skips both the probing and the counting.
  int64_t first = 0, last = -1;
  Outcome outcome = Execute(kIdRange, {}, [&](const SqliteStatement& row) -> std::optional<std::string> {
    if (!row.Text(0) || !row.Text(1)) return std::nullopt;  // no rows
    first = row.Integer(0).value_or(0);
    last = row.Integer(1).value_or(-1);
    return std::nullopt;
  });
  if (!outcome.ok) return fail(outcome);
  // For ids 1 to 10 the span is 10, and 1 plus a remainder of 0 to 9 reaches each id. Gaps left by
  // missing ids only make a probe miss.
  const uint64_t span = last >= first ? static_cast<uint64_t>(last - first) + 1 : 0;
  std::vector<Param> params = filter;
  // The id goes last because the loop, and later the switch to @n, change the parameter through
  // params.back().
  params.push_back({"@id", int64_t{0}});
  for (int probe = 0; span > 0 && probe < kProbes && !drawn; ++probe) {
    params.back().value = first + static_cast<int64_t>(engine::Random::NextBits() % span);
    outcome = Execute(draw.probe, params, readId);
    if (!outcome.ok) return fail(outcome);
  }
  // Reached with a span only after all probes missed. Counting settles whether the filter keeps no
  // rows or just few.
  if (!drawn && span > 0) {
    int64_t kept = 0;
    outcome = Execute(draw.count, filter, [&](const SqliteStatement& row) -> std::optional<std::string> {
      kept = row.Integer(0).value_or(0);
      return std::nullopt;
    });
    if (!outcome.ok) return fail(outcome);
    if (kept > 0) {
      // Replaces @id, which the n-th statement does not have. With 3 rows kept, n is 0, 1 or 2,
      // the number of rows to skip.
      params.back() = {"@n", static_cast<int64_t>(engine::Random::NextBits() % static_cast<uint64_t>(kept))};
      outcome = Execute(draw.nth, params, readId);
      if (!outcome.ok) return fail(outcome);
    }
  }
  connection->Close();
  return drawn;
}

void BankDataBase::EnsureDrawIndexes() {
  // After a failed copy there is no file to index.
  if (!engine::files::Exists(path)) return;
  for (std::string_view sql : kDrawIndexes) {
    const Outcome outcome = Execute(sql, {});
    if (!outcome.ok) {
      engine::log::Warning("The accounts database has no index for random draws ({}); they read more rows",
                           outcome.message);
      // Draws still work without the indexes, so a failure is a warning and the second index is
      // not tried.
      break;
    }
  }
  connection->Close();
}

std::optional<std::string> BankDataBase::GetNameByAccountId(const std::string& accountId) {
  return LookUpText(kNameById, {{"@accountId", accountId}}, "Error fetching name for accountId " + accountId + ": ");
}

int64_t BankDataBase::GetDepositByAccountId(const std::string& accountId) {
  return LookUpInteger(kDepositById, {{"@accountId", accountId}},
                       "[BankDataBase] Error fetching deposit for accountId " + accountId + ": ");
}

bool BankDataBase::SetBlockedByAccountId(const std::string& accountId, bool blocked) {
  const Outcome outcome =
      ExecuteAndClose(kSetBlocked, {{"@blocked", int64_t{blocked ? 1 : 0}}, {"@accountId", accountId}});
  if (!outcome.ok) {
    engine::log::Error("SetBlocked error: {}", outcome.message);
    return false;
  }
  // SQLite counts the rows an UPDATE matched, even those that already held the value, so false
  // without a log line means no row has this accountid.
  return outcome.changes > 0;
}

const std::vector<Account>& BankDataBase::ReadAccountsData([[maybe_unused]] int count) {
  // Column 0 is the id; the account's columns follow it in table order.
  const Outcome outcome = Execute(kWholeTable, {}, [&](const SqliteStatement& row) -> std::optional<std::string> {
    std::string error;
    auto account = ReadAccount(row, 1, error);
    // Stops at the first unreadable row; the rows appended before it stay in the list.
    if (!account) return error;
    accounts.push_back(std::move(*account));
    return std::nullopt;
  });
  if (!outcome.ok) engine::log::Error("ReadAccountsData: {}", outcome.message);
  return accounts;
}

}  // namespace game
