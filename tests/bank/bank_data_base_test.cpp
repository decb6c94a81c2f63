// BankDataBase against real SQLite files: preparing the file, every statement, and failures.
#include "bank/bank_data_base.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"
#include "support/engine_test.h"

namespace {

using game::Account;
using game::BankDataBase;
using testing::ElementsAre;
using testing::Field;
using testing_support::EngineTest;
using testing_support::TempDir;

// LARKFIELD_SOURCE_DIR has to come from the build as a string; the schema is read from the source
// tree, so hand-built tables match the shipped layout.
const std::string kSchemaFile = std::string(LARKFIELD_SOURCE_DIR) + "/assets/database/accounts_schema.sql";

// Runs `sql` on `file`, creating it when missing.
void Exec(const std::string& file, const std::string& sql) {
  // An ASSERT here returns from this helper alone, so the calling test runs on after a failure,
  // though it is already marked as failed.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The error text is copied before sqlite3_free releases it, and the result is asserted only
  // after the close, so failing SQL does not leave the file open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The first column of every row `sql` gives on `file`.
std::vector<std::string> Column(const std::string& file, const std::string& sql) {
  // An open that fails yields an empty list, which callers notice because they compare the result
  // with expected rows.
  std::vector<std::string> values;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return values;
  sqlite3_stmt* stmt = nullptr;
  // If the SQL does not compile, stmt stays null: the loop is skipped, finalizing null does
  // nothing, and the result is empty. The first column must not be NULL, since its pointer goes
  // straight into a std::string.
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
    values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return values;
}

// An unreadable schema file turns into text that is not SQL, so Exec fails with a syntax error
// instead of quietly creating a database without the table.
std::string Schema() { return engine::files::ReadAll(kSchemaFile).value_or("missing schema"); }

// Keeps the order of the rows, so a test can check which accounts were listed and in what sequence
// with one comparison.
std::vector<std::string> Ids(const std::vector<Account>& rows) {
  std::vector<std::string> ids;
  for (const Account& a : rows) ids.push_back(a.accountId);
  return ids;
}

// Reads the rowNo each row was given by the listing, which counts from the page's offset and is
// unrelated to the table's id.
std::vector<int> RowNumbers(const std::vector<Account>& rows) {
  std::vector<int> numbers;
  for (const Account& a : rows) numbers.push_back(a.rowNo);
  return numbers;
}

// Tests set up files first and call Spawn afterwards, because the component checks, copies or
// replaces its file as it wakes. Two folders matter: the one given to StartEngine holds the
// shipped accounts.db, and data_ holds the game's own copy, which outlives a StartEngine within
// one test. Helpers such as Exec and Column open that copy through a separate SQLite connection,
// which works alongside the game because most of its operations close theirs when done.
class BankDataBaseTest : public EngineTest {
 protected:
  // Restarts on a read-only folder whose accounts.db holds the shipped table without rows.
  void ShipEmptyTable() {
    // The table must be in the folder before anything is spawned, since the copy is taken when the
    // component wakes.
    Exec(shipped_.File("accounts.db"), Schema());
    StartEngine(shipped_.path());
  }

  // Both names are spliced into the JSON unescaped, so they must not contain quotes or
  // backslashes. The result is null when the object or component is missing, and most callers
  // dereference it at once.
  BankDataBase* Spawn(const std::string& dbName = "accounts", const std::string& object = "BankDataBase") {
    const std::string scene = R"({"objects": [{"name": ")" + object +
                              R"(", "components": [{"type": "BankDataBase", "DBName": ")" + dbName + R"("}]}]})";
    std::string error;
    // EXPECT is used because ASSERT needs a function returning void; the error text from the
    // builder is printed with the failure.
    EXPECT_TRUE(engine::BuildSceneFromJson(engine(), "test", scene, error)) << error;
    auto* found = engine().Find(object);
    return found ? found->GetComponent<BankDataBase>() : nullptr;
  }

  // An empty shipped table, copied and ready, with `count` accounts "Holder 1".. inserted through the game.
  BankDataBase& WithAccounts(int count) {
    // Every insert goes through the game's own statement, so ids, account numbers and the blocked
    // flag come from the table. The amounts start at 500 and the genders alternate: i = 0 gives
    // Holder 1 with 500, male, and i = 1 gives Holder 2 with 501, female.
    ShipEmptyTable();
    BankDataBase& db = *Spawn();
    for (int i = 0; i < count; ++i)
      EXPECT_TRUE(
          db.InsertDataIntoAccounts("", "Holder " + std::to_string(i + 1), 500 + i, 0, i % 2 ? "female" : "male"));
    return db;
  }

  // The game's working copy, as opposed to the shipped file of the same name that it is copied
  // from.
  std::string Target() const { return data_.File("accounts.db"); }

  TempDir shipped_;
};

// --- preparing the file -------------------------------------------------------------------------

TEST_F(BankDataBaseTest, CopiesTheShippedFileOnFirstWake) {
  // No engine restart here, so this runs on the shipped data that the fixture starts with, not on
  // an empty table.
  BankDataBase& db = *Spawn();
  EXPECT_EQ(BankDataBase::instance, &db);
  EXPECT_TRUE(engine::files::Exists(Target()));
  EXPECT_EQ(db.path, Target());
  // Waking must release the file again; other tests rewrite it between operations.
  EXPECT_FALSE(db.connection->IsOpen());

  // Enough rows of both genders for visitors to draw from, some blocked, some with loans.
  EXPECT_GT(db.GetAccountsCount(), 15);
  EXPECT_GT(db.GetBlockedAccountsCount(), 0);
  for (const char* gender : {"male", "female"}) {
    const auto id = db.GetRandomAccountIdByGender(gender);
    // A fatal check, because the next line dereferences the id.
    ASSERT_TRUE(id.has_value()) << gender;
    EXPECT_TRUE(db.GetNameByAccountId(*id).has_value());
    EXPECT_TRUE(db.GetRandomBlockedAccountIdByGender(gender).has_value()) << gender;
  }
  EXPECT_FALSE(db.ReadLoanOnlyAccounts(0, 10).empty());
}

TEST_F(BankDataBaseTest, NameWithAndWithoutDbEndingNamesTheSameFile) {
  // The shipped table is empty, so the single row added below can only be found again if both
  // names lead to one file; a second copy would count 0.
  ShipEmptyTable();
  BankDataBase& first = *Spawn("accounts", "First");
  ASSERT_TRUE(first.InsertDataIntoAccounts("", "Ada Byron", 700, 0, "female"));
  // The first component has to be gone before the second wakes, because a later copy is removed
  // while an instance exists.
  engine().Destroy(first.gameObject());
  Step();

  BankDataBase& second = *Spawn("accounts.db", "Second");
  EXPECT_EQ(second.path, Target());
  EXPECT_EQ(second.GetAccountsCount(), 1);
  // This file would appear if the ending were appended to a name that already has it.
  EXPECT_FALSE(engine::files::Exists(data_.File("accounts.db.db")));
}

TEST_F(BankDataBaseTest, AnExistingCopyIsNeverReplaced) {
  // One row against more than 15 in the shipped file, so a count of 1 shows that nothing was
  // copied over it.
  Exec(Target(), Schema() + "INSERT INTO accounts (name, gender) VALUES ('Only One', 'male');");
  BankDataBase& db = *Spawn();
  EXPECT_EQ(db.GetAccountsCount(), 1);
}

TEST_F(BankDataBaseTest, MissingShippedFileIsLoggedAndRetriedAtTheNextStart) {
  // Only the folder is switched; the working copy does not exist yet either, so waking has nothing
  // to open.
  StartEngine(shipped_.path());  // holds no accounts.db
  engine::LogCapture log;
  BankDataBase& db = *Spawn();
  EXPECT_TRUE(log.Contains("Could not copy the accounts database"));
  // The count falls back to 0 and logs an error, so a caller sees the same value as for an empty
  // table.
  EXPECT_EQ(db.GetAccountsCount(), 0);
  EXPECT_TRUE(log.Contains("Error counting accounts: "));
  // Failing operations must not leave an empty database behind, or it would never be copied.
  EXPECT_FALSE(engine::files::Exists(Target()));

  // The working copy is still absent, so waking with a complete folder makes the copy that failed
  // before.
  StartEngine(LARKFIELD_DATA_DIR);
  EXPECT_GT(Spawn()->GetAccountsCount(), 15);
}

TEST_F(BankDataBaseTest, DamagedCopyIsSetAsideAndReplacedByAFreshOne) {
  // The shipped bytes are kept to prove later that the replacement is an exact copy.
  std::string shipped = engine::files::ReadAll(std::string(LARKFIELD_DATA_DIR) + "/accounts.db").value();
  std::string scrambled = shipped;
  // The first 100 bytes are SQLite's file header. Leaving them alone keeps the file recognisable
  // as a database, so the damage shows only when its pages are read. XOR with a nonzero value is
  // sure to change each byte it touches: 100, 107, 114 and so on.
  for (size_t i = 100; i < scrambled.size(); i += 7) scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"not a database", "these bytes were never a database"},
      {"scrambled pages", scrambled},
  };
  // The engine restarts for each case, so the instance from the previous case cannot turn the new
  // one into a duplicate.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartEngine(LARKFIELD_DATA_DIR);
    ASSERT_TRUE(engine::files::WriteAtomic(Target(), c.bytes));
    // A journal left from the damaged file must go with it, because SQLite may try to roll a
    // journal found beside a database back into that database.
    engine::files::WriteAtomic(Target() + "-journal", "stale journal");
    engine::LogCapture log;
    BankDataBase& db = *Spawn();
    EXPECT_TRUE(log.Contains("is damaged"));
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole binary files, which
    // EXPECT_EQ would do.
    EXPECT_TRUE(engine::files::ReadAll(Target() + ".damaged") == c.bytes);
    EXPECT_FALSE(engine::files::Exists(Target() + "-journal"));
    EXPECT_TRUE(engine::files::ReadAll(Target()) == shipped);
    EXPECT_GT(db.GetAccountsCount(), 15);
    // Without this the next case would find the name taken and its file would be set aside under a
    // numbered one.
    std::filesystem::remove(Target() + ".damaged");
  }
}

TEST_F(BankDataBaseTest, AFileWithoutTheTableOrItsColumnsIsSetAsideAndReplaced) {
  const std::string shipped = engine::files::ReadAll(std::string(LARKFIELD_DATA_DIR) + "/accounts.db").value();
  // Unlike plain damage, these files open without an error. SQLite accepts a file of zero bytes as
  // an empty database, so only a look at its tables and columns reveals the problem. A null sql
  // stands for that empty file.
  const struct {
    const char* what;
    const char* sql;
    const char* reason;
  } cases[] = {
      {"empty file", nullptr, "no accounts table"},
      {"another table only", "CREATE TABLE other (x INTEGER);", "no accounts table"},
      {"columns missing", "CREATE TABLE accounts (id INTEGER PRIMARY KEY, accountid TEXT, name TEXT, amount INTEGER);",
       "lacks the columns loan, blocked, gender"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartEngine(LARKFIELD_DATA_DIR);
    // From the second case on, a restored copy lies here. Exec would add to it, and creating the
    // accounts table would fail because it already exists.
    std::filesystem::remove(Target());
    if (c.sql)
      Exec(Target(), c.sql);
    else
      ASSERT_TRUE(engine::files::WriteAtomic(Target(), ""));
    // Read after Exec has closed the file and before Spawn, so these are exactly the bytes that
    // must end up in the set-aside file.
    const std::string before = engine::files::ReadAll(Target()).value();
    engine::LogCapture log;
    BankDataBase& db = *Spawn();
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_TRUE(engine::files::ReadAll(Target() + ".damaged") == before) << "the old file is kept aside";
    EXPECT_TRUE(engine::files::ReadAll(Target()) == shipped);
    EXPECT_GT(db.GetAccountsCount(), 15);
    std::filesystem::remove(Target() + ".damaged");
  }
}

TEST_F(BankDataBaseTest, EachDamagedCopyIsKeptAside) {
  const std::vector<std::string> damaged = {"first damage", "second damage", "third damage"};
  // Each round overwrites the good copy restored by the round before, so the game has to set aside
  // three different files one after another.
  for (const std::string& bytes : damaged) {
    StartEngine(LARKFIELD_DATA_DIR);
    ASSERT_TRUE(engine::files::WriteAtomic(Target(), bytes));
    Spawn();
  }
  // The first file takes the plain ending and later ones count from 2, so earlier evidence is not
  // overwritten. The contents must match in order.
  const std::vector<std::string> suffixes = {".damaged", ".damaged-2", ".damaged-3"};
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(suffixes[i]);
    // A missing file reads as an empty text here and so fails the comparison instead of throwing.
    EXPECT_EQ(engine::files::ReadAll(Target() + suffixes[i]).value_or(""), damaged[i]);
  }
}

TEST_F(BankDataBaseTest, FirstCopyKeepsTheInstanceAndSurvivesSceneLoads) {
  // The order of the two spawns decides which one stays: the component that wakes first holds the
  // instance.
  BankDataBase& first = *Spawn("accounts", "First");
  Spawn("accounts", "Second");
  // The duplicate's removal takes effect during a frame, so Find is asked only after one step.
  Step();
  EXPECT_EQ(BankDataBase::instance, &first);
  EXPECT_TRUE(first.gameObject()->IsPersistent());
  EXPECT_EQ(engine().Find("Second"), nullptr);
}

// --- statements ---------------------------------------------------------------------------------

TEST_F(BankDataBaseTest, EmptyTableGivesEmptyResults) {
  ShipEmptyTable();
  // The capture starts before Spawn, so the final check covers waking as well as the queries:
  // finding nothing is a normal result and must not log anything.
  engine::LogCapture log;
  BankDataBase& db = *Spawn();
  EXPECT_EQ(db.GetAccountsCount(), 0);
  EXPECT_EQ(db.GetBlockedAccountsCount(), 0);
  EXPECT_EQ(db.GetRandomAccountIdByGender("male"), std::nullopt);
  EXPECT_EQ(db.GetRandomBlockedAccountIdByGender("female"), std::nullopt);
  EXPECT_TRUE(db.ReadAccounts(0, 10).empty());
  EXPECT_TRUE(db.ReadLoanOnlyAccounts(0, 10).empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BankDataBaseTest, InsertLeavesIdNumberAndFlagToTheTable) {
  BankDataBase& db = WithAccounts(0);
  ASSERT_TRUE(db.InsertDataIntoAccounts("", "Plain Name", 750, 0, "male"));
  // The number has the same form as a generated one, 15 digits without a leading zero, so it is
  // not passed over merely for looking wrong.
  ASSERT_TRUE(db.InsertDataIntoAccounts("123456789012345", "Plain Name", 750, 0, "male"));
  ASSERT_TRUE(db.InsertDataIntoAccounts("", "Loan Taker", 900, 5000, "female"));
  EXPECT_FALSE(db.connection->IsOpen());

  const auto rows = db.ReadAccounts(0, 10);
  // Fatal, because rows are indexed up to 2 below.
  ASSERT_EQ(rows.size(), 3u);
  // The accountId argument changes nothing: both rows differ only in their own number.
  Account withoutNumber = rows[0], withNumber = rows[1];
  EXPECT_NE(withoutNumber.accountId, "123456789012345");
  EXPECT_NE(withNumber.accountId, "123456789012345");
  // The two fields that may differ are blanked, so the comparison of whole accounts covers all the
  // others, including ones added to Account later that its equality includes.
  withoutNumber.accountId = withNumber.accountId = "";
  withoutNumber.rowNo = withNumber.rowNo = 0;
  EXPECT_EQ(withoutNumber, withNumber);
  EXPECT_EQ(rows[0].Name, "Plain Name");
  EXPECT_EQ(rows[0].amount, 750);
  // No blocked value was passed in, so this 0 is the table's default.
  EXPECT_EQ(rows[0].blocked, 0);
  EXPECT_EQ(rows[2].loan, 5000);
  EXPECT_EQ(rows[2].gender, "female");

  // Numbers look like the identity card's: 15 digits, no leading zero, all different.
  std::set<std::string> numbers;
  for (const Account& a : rows) {
    EXPECT_THAT(a.accountId, testing::MatchesRegex("[1-9][0-9]{14}"));
    numbers.insert(a.accountId);
  }
  // A set drops duplicates, so equal sizes mean that no two rows share a number.
  EXPECT_EQ(numbers.size(), rows.size());
}

TEST_F(BankDataBaseTest, PagesClampLimitAndOffsetAndNumberRowsFromTheOffset) {
  BankDataBase& db = WithAccounts(25);
  // One page large enough for the whole table serves as the reference that the smaller pages are
  // compared with.
  const auto all = db.ReadAccounts(0, 100);
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(all[0].Name, "Holder 1");
  EXPECT_EQ(all[24].rowNo, 25);

  const struct {
    // Row numbers are the clamped offset plus 1 onward. Offset 20 with limit 10 has five rows left
    // of 25, so they are numbered 21 to 25 and begin at index 20 of the full list.
    int offset, limit;
    std::vector<int> rowNumbers;
    size_t firstIndex;
  } cases[] = {
      {0, 0, {1}, 0},  // a limit of 0 is raised to 1
      {0, -3, {1}, 0},
      {-5, 2, {1, 2}, 0},  // a negative offset starts at the first row
      {20, 10, {21, 22, 23, 24, 25}, 20},
      {25, 10, {}, 25},  // no rows left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " limit " << c.limit);
    const auto page = db.ReadAccounts(c.offset, c.limit);
    EXPECT_EQ(RowNumbers(page), c.rowNumbers);
    // Compares accounts as well as numbers, so a page with correct numbering but the wrong rows
    // fails. An empty page compares nothing.
    for (size_t i = 0; i < page.size(); ++i) EXPECT_EQ(page[i].accountId, all[c.firstIndex + i].accountId);
  }
}

TEST_F(BankDataBaseTest, LoanPageKeepsPositiveLoansIncludingTextOnes) {
  // An older file may hold loans as text; the listing converts them.
  Exec(Target(),
       "CREATE TABLE accounts (id INTEGER PRIMARY KEY, accountid TEXT, name TEXT, amount INTEGER, loan TEXT,"
       " blocked INTEGER, gender TEXT);"
       "INSERT INTO accounts (accountid, name, amount, loan, blocked, gender) VALUES"
       " ('1', 'Zero', 10, '0', 0, 'male'), ('2', 'Text', 20, '250', 0, 'male'), ('3', 'Null', 30, NULL, 0, 'male'),"
       " ('4', 'Number', 40, 7000, 1, 'female'), ('5', 'Words', 50, 'lots', 0, 'female'),"
       " ('6', 'Third', 60, 300, 0, NULL);");
  BankDataBase& db = *Spawn();
  // The loan column is TEXT, so even 7000 is stored as text. Zero, a NULL and words do not count
  // as loans, which leaves accounts 2, 4 and 6.
  const auto page = db.ReadLoanOnlyAccounts(0, 10);
  EXPECT_THAT(Ids(page), ElementsAre("2", "4", "6"));
  EXPECT_EQ(page[0].loan, 250);
  // Numbers count the loans listed, not the rows of the table: account 4 is the second loan and
  // gets 2.
  EXPECT_THAT(RowNumbers(page), ElementsAre(1, 2, 3));
  // A NULL gender is kept as missing and does not make the row unreadable.
  EXPECT_EQ(page[2].gender, std::nullopt);
  // Offset 1 skips one loan, not one table row, so the page holds account 4 alone.
  EXPECT_THAT(RowNumbers(db.ReadLoanOnlyAccounts(1, 1)), ElementsAre(2));
}

TEST_F(BankDataBaseTest, UnreadableRowIsSkippedInTheLoanPageAndEndsTheFullPage) {
  // SQLite does not enforce column types, so the text 'a lot' can sit in amount and reading it as
  // a number fails in the middle of the listing.
  Exec(Target(), Schema() +
                     "INSERT INTO accounts (name, amount, loan, gender) VALUES"
                     " ('Good', 10, 100, 'male'), ('Bad', 'a lot', 200, 'male'), ('Later', 30, 300, 'female');");
  BankDataBase& db = *Spawn();
  // Captured after Spawn, so the counts below come from the two listings alone.
  engine::LogCapture log;
  const auto loans = db.ReadLoanOnlyAccounts(0, 10);
  EXPECT_THAT(loans, ElementsAre(Field(&Account::Name, "Good"), Field(&Account::Name, "Later")));
  EXPECT_THAT(RowNumbers(loans), ElementsAre(1, 2));  // the skipped row takes no number
  EXPECT_EQ(log.Count("[DB READ ERROR] "), 1);

  const auto all = db.ReadAccounts(0, 10);
  // The full listing stops at Bad and does not reach Later, whereas the loan listing above went on
  // to it.
  EXPECT_THAT(all, ElementsAre(Field(&Account::Name, "Good")));  // the rows read before the failure
  EXPECT_EQ(log.Count("ReadAccounts: "), 1);
  EXPECT_FALSE(db.connection->IsOpen());
}

TEST_F(BankDataBaseTest, BlockingGoesByAccountNumber) {
  // Two rows share number 111, so the tests below can tell a change made by number from one made
  // to a single row.
  Exec(Target(), Schema() +
                     "INSERT INTO accounts (accountid, name, gender) VALUES"
                     " ('111', 'Shared First', 'male'), ('111', 'Shared Second', 'male'), ('222', 'Alone', 'female');");
  BankDataBase& db = *Spawn();
  // False means that no row had this number; the count confirms that nothing was changed.
  EXPECT_FALSE(db.SetBlockedByAccountId("999", true));
  EXPECT_EQ(db.GetBlockedAccountsCount(), 0);

  EXPECT_TRUE(db.SetBlockedByAccountId("111", true));
  // Both holders of 111 are blocked, while the name lookup next takes the first of them.
  EXPECT_EQ(db.GetBlockedAccountsCount(), 2);
  EXPECT_EQ(db.GetNameByAccountId("111"), "Shared First");
  // The draw is random, but both blocked males carry 111, so the result is certain.
  EXPECT_EQ(db.GetRandomBlockedAccountIdByGender("male"), "111");
  EXPECT_EQ(db.GetRandomBlockedAccountIdByGender("female"), std::nullopt);

  EXPECT_TRUE(db.SetBlockedByAccountId("111", false));
  EXPECT_EQ(db.GetBlockedAccountsCount(), 0);
  EXPECT_FALSE(db.connection->IsOpen());
}

TEST_F(BankDataBaseTest, RandomDrawStaysWithinTheGender) {
  BankDataBase& db = WithAccounts(20);  // odd rows male, even rows female
  std::set<std::string> females;
  // The expected set is built from the listing, which gives the draw something independent to be
  // checked against: ten of the twenty rows.
  for (const Account& a : db.ReadAccounts(0, 20))
    if (a.gender == "female") females.insert(a.accountId);
  for (int i = 0; i < 20; ++i) {
    // A draw that finds nothing becomes an empty text, which is not in the set, so it fails this
    // check too.
    EXPECT_EQ(females.count(db.GetRandomAccountIdByGender("female").value_or("")), 1u);
    EXPECT_EQ(females.count(db.GetRandomAccountIdByGender("male").value_or("")), 0u);
  }
  // Gender is matched with its exact case.
  EXPECT_EQ(db.GetRandomAccountIdByGender("Female"), std::nullopt);
}

// Every account the filter keeps is drawn about equally often, gaps in the ids included.
TEST_F(BankDataBaseTest, RandomDrawsAreEvenOverTheAccountsTheyMayPick) {
  BankDataBase& db = WithAccounts(40);  // odd rows male, even rows female
  // Ids divisible by 5 leave eight gaps, four among the 20 females, so 16 females remain. The
  // blocked ids are odd and not multiples of 5, so all three survive as males.
  Exec(Target(), "DELETE FROM accounts WHERE id % 5 = 0; UPDATE accounts SET blocked = 1 WHERE id IN (3, 7, 21);");
  struct Case {
    const char* what;
    // Calls the game's draw afresh each time; the matching keeps condition is run through a
    // separate connection, so the expected set does not depend on the game's code.
    std::function<std::optional<std::string>()> draw;
    const char* keeps;  // the rows the draw may pick
  };
  const Case cases[] = {
      {"female", [&] { return db.GetRandomAccountIdByGender("female"); }, "gender = 'female'"},
      {"blocked male", [&] { return db.GetRandomBlockedAccountIdByGender("male"); }, "blocked = 1 AND gender = 'male'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> drawn;
    const auto kept = Column(Target(), "SELECT accountid FROM accounts WHERE " + std::string(c.keeps));
    const std::set<std::string> allowed(kept.begin(), kept.end());
    // Scaled to expect 300 draws per account: 16 females take 4800 draws, 3 blocked males take
    // 900.
    const int draws = 300 * static_cast<int>(allowed.size());
    // A draw that finds nothing is counted under "none", an extra key that fails the checks below.
    for (int i = 0; i < draws; ++i) ++drawn[c.draw().value_or("none")];
    // Together with the membership check in the loop, equal sizes mean that each allowed account
    // came up and no other did.
    ASSERT_EQ(drawn.size(), allowed.size());
    for (const auto& [id, times] : drawn) {
      EXPECT_EQ(allowed.count(id), 1u) << id;
      EXPECT_NEAR(times, 300, 75) << id;  // about 5 standard deviations
    }
  }
}

TEST_F(BankDataBaseTest, ARareMatchAmongManyRowsIsStillFound) {
  // The recursive query counts from 1 to 5000, giving that many unblocked males before the one
  // blocked female, so a match is 1 row in 5001.
  Exec(Target(), Schema() +
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                     " INSERT INTO accounts (name, gender) SELECT 'Holder ' || i, 'male' FROM n;"
                     "INSERT INTO accounts (accountid, name, gender, blocked) VALUES ('777', 'Only One', 'female', 1);");
  BankDataBase& db = *Spawn();
  // Repeated because a method that tries a few random rows and gives up would miss the match
  // nearly each time.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(db.GetRandomBlockedAccountIdByGender("female"), "777");
    EXPECT_EQ(db.GetRandomAccountIdByGender("female"), "777");
  }
  EXPECT_EQ(db.GetRandomBlockedAccountIdByGender("male"), std::nullopt);
  EXPECT_FALSE(db.connection->IsOpen());
}

TEST_F(BankDataBaseTest, AnOlderCopyGetsTheDrawIndexesWhenOpened) {
  // All the needed columns are present but no index is, so this copy must be upgraded in place and
  // not set aside.
  Exec(Target(), "CREATE TABLE accounts (id INTEGER PRIMARY KEY, accountid TEXT, name TEXT, amount INTEGER,"
                 " loan INTEGER, blocked INTEGER, gender TEXT);"
                 "INSERT INTO accounts (accountid, name, gender) VALUES ('1', 'Kept', 'male');");
  BankDataBase& db = *Spawn();
  // INTEGER PRIMARY KEY creates no index of its own in SQLite, so these two are the whole list.
  EXPECT_THAT(Column(Target(), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"), ElementsAre("accounts_blocked_by_gender", "accounts_by_gender"));
  EXPECT_EQ(db.GetRandomAccountIdByGender("male"), "1") << "the player's rows are untouched";
}

TEST_F(BankDataBaseTest, LookUpsByAccountNumber) {
  Exec(Target(), Schema() +
                     "INSERT INTO accounts (accountid, name, amount, gender) VALUES"
                     " ('111', 'Rich', 123456789012, 'male'), ('222', NULL, NULL, 'female');");
  BankDataBase& db = *Spawn();
  EXPECT_EQ(db.GetNameByAccountId("111"), "Rich");
  // The amount does not fit in 32 bits, so this also checks that the deposit is carried in a wider
  // type.
  EXPECT_EQ(db.GetDepositByAccountId("111"), 123456789012);
  // A NULL name and an unknown number give the same answer, as do a NULL amount and an unknown
  // number, so callers cannot tell these cases apart.
  EXPECT_EQ(db.GetNameByAccountId("222"), std::nullopt);
  EXPECT_EQ(db.GetDepositByAccountId("222"), 0);
  EXPECT_EQ(db.GetNameByAccountId("333"), std::nullopt);
  EXPECT_EQ(db.GetDepositByAccountId("333"), 0);
}

TEST_F(BankDataBaseTest, WholeTableReadAppendsRowsAndLeavesTheConnectionOpen) {
  BankDataBase& db = WithAccounts(3);
  // This read keeps the connection open for the next operation, unlike the paged listings.
  EXPECT_EQ(db.ReadAccountsData(0).size(), 3u);
  EXPECT_TRUE(db.connection->IsOpen());
  // Rows pile up from call to call: three from the first read and the same three again, so index 3
  // is Holder 1 once more. The argument 99 neither limits nor skips rows.
  const auto& rows = db.ReadAccountsData(99);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[3].Name, "Holder 1");
  // Only the paged listings number their rows.
  EXPECT_EQ(rows[3].rowNo, 0);
  EXPECT_EQ(rows[5].amount, 502);
  EXPECT_EQ(db.GetAccountsCount(), 3);  // the next operation uses and closes it
  EXPECT_FALSE(db.connection->IsOpen());
}

TEST_F(BankDataBaseTest, TextsAreStoredAndMatchedVerbatim) {
  BankDataBase& db = WithAccounts(0);
  // Quotes, semicolons and SQL words would end or change a statement if they were pasted into it.
  // Bound as values they must come back byte for byte, non-ASCII letters included.
  const std::vector<std::string> names = {
      "Miles O'Brien",
      "Robert'); DROP TABLE accounts;--",
      "\"Quoted\" Name",
      "SELECT * FROM accounts WHERE 1=1",
      "; ; ;",
      "Zoë Ünal 名前",
      "",
  };
  for (const std::string& name : names) ASSERT_TRUE(db.InsertDataIntoAccounts("", name, 600, 0, "male")) << name;
  const auto rows = db.ReadAccounts(0, 100);
  // Also proves that the table still exists and no name added or removed rows.
  ASSERT_EQ(rows.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(rows[i].Name, names[i]);
    EXPECT_EQ(db.GetNameByAccountId(rows[i].accountId), names[i]);
  }
  // Arguments that would change the statement if spliced into it match nothing.
  EXPECT_EQ(db.GetRandomAccountIdByGender("x' OR '1'='1"), std::nullopt);
  EXPECT_EQ(db.GetNameByAccountId("' OR 1=1 --"), std::nullopt);
  EXPECT_FALSE(db.SetBlockedByAccountId("' OR 1=1 --", true));
  EXPECT_EQ(db.GetBlockedAccountsCount(), 0);
}

// --- failures -----------------------------------------------------------------------------------

struct OperationCase {
  const char* name;
  // True when the operation returned its own form of nothing: an empty list, 0, no value or false.
  std::function<bool(BankDataBase&)> givesEmptyResult;
  // The fixed start of the log line; SQLite's own message is appended to it when it is checked.
  const char* logLine;
};

// Holds the operations that close the connection even when they fail. Insert and the whole-table
// read leave it open, so they are checked apart. Arguments such as "123" and "male" must agree
// with the log texts beside them.
const OperationCase kOperations[] = {
    {"ReadAccounts", [](BankDataBase& db) { return db.ReadAccounts(0, 10).empty(); }, "ReadAccounts: "},
    {"ReadLoanOnlyAccounts", [](BankDataBase& db) { return db.ReadLoanOnlyAccounts(0, 10).empty(); },
     "[SQL ERROR] ReadLoanOnlyAccounts failed: "},
    {"GetAccountsCount", [](BankDataBase& db) { return db.GetAccountsCount() == 0; }, "Error counting accounts: "},
    {"GetBlockedAccountsCount", [](BankDataBase& db) { return db.GetBlockedAccountsCount() == 0; },
     "[BankDataBase] Error counting blocked accounts: "},
    {"GetRandomAccountIdByGender", [](BankDataBase& db) { return !db.GetRandomAccountIdByGender("male"); },
     "Error fetching random accountid by gender (male): "},
    {"GetRandomBlockedAccountIdByGender",
     [](BankDataBase& db) { return !db.GetRandomBlockedAccountIdByGender("female"); },
     "Error fetching blocked accountid by gender (female): "},
    {"GetNameByAccountId", [](BankDataBase& db) { return !db.GetNameByAccountId("123"); },
     "Error fetching name for accountId 123: "},
    {"GetDepositByAccountId", [](BankDataBase& db) { return db.GetDepositByAccountId("123") == 0; },
     "[BankDataBase] Error fetching deposit for accountId 123: "},
    {"SetBlockedByAccountId", [](BankDataBase& db) { return !db.SetBlockedByAccountId("123", true); },
     "SetBlocked error: "},
};

// Runs the table first, where each entry must find and leave the connection closed, and the two
// remaining operations last.
void ExpectEveryOperationFails(BankDataBase& db, const std::string& message) {
  for (const OperationCase& op : kOperations) {
    SCOPED_TRACE(op.name);
    // A new capture per operation, so a count of 1 means this operation logged its failure exactly
    // once.
    engine::LogCapture log;
    EXPECT_TRUE(op.givesEmptyResult(db));
    EXPECT_EQ(log.Count(op.logLine + message), 1);
    EXPECT_FALSE(db.connection->IsOpen());
  }
  engine::LogCapture log;
  EXPECT_FALSE(db.InsertDataIntoAccounts("", "Nobody", 500, 0, "male"));
  EXPECT_TRUE(log.Contains("InsertDataIntoAccounts: " + message));
  EXPECT_TRUE(db.ReadAccountsData(0).empty());
  EXPECT_TRUE(log.Contains("ReadAccountsData: " + message));
}

TEST_F(BankDataBaseTest, TableDroppedWhileRunningGivesEveryOperationsLoggedEmptyResult) {
  BankDataBase& db = *Spawn();
  // Dropped after waking, so the check that would have replaced the file has already passed and
  // the operations meet the failure themselves.
  Exec(Target(), "DROP TABLE accounts;");
  ExpectEveryOperationFails(db, "no such table: accounts");
}

TEST_F(BankDataBaseTest, FileDamagedWhileRunningGivesEveryOperationsLoggedEmptyResult) {
  BankDataBase& db = *Spawn();
  // The block of x bytes has no SQLite header, so SQLite refuses the file at the first statement.
  ASSERT_TRUE(engine::files::WriteAtomic(Target(), std::string(4096, 'x')));
  ExpectEveryOperationFails(db, "file is not a database");
}

TEST_F(BankDataBaseTest, FailedInsertLeavesTheConnectionForTheNextOperationToClose) {
  BankDataBase& db = *Spawn();
  Exec(Target(), "DROP TABLE accounts;");
  // The insert reports failure by its return value but does not close the connection.
  EXPECT_FALSE(db.InsertDataIntoAccounts("", "Nobody", 500, 0, "male"));
  EXPECT_TRUE(db.connection->IsOpen());
  // This call fails as well, since the table is gone, yet it still closes what the insert left
  // open.
  db.GetAccountsCount();
  EXPECT_FALSE(db.connection->IsOpen());
}

}  // namespace
