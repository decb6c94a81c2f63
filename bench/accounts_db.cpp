// Accounts database with 100,000 accounts: pages, the loan page, the random draws and the counts.
//
// DeepPage (the game's LIMIT/OFFSET statement) and KeyPage (a page that starts after a known id)
// read the same rows in the same order, checked once at set-up; their ratio is what a key-based
// listing would save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bank/bank_data_base.h"
#include "engine/database/sqlite_connection.h"
#include "engine/database/sqlite_statement.h"
#include "engine/core/engine.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"
#include "engine/core/scene_loader.h"

namespace {

using game::BankDataBase;
using engine::SqliteConnection;
using engine::SqliteStatement;

constexpr int kAccounts = 100'000;
constexpr int kPageSize = 10;
constexpr int kDeepOffset = kAccounts - 1'000;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::runtime_error("accounts bench set-up: " + what);
}

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  const std::string message = error ? error : "";
  sqlite3_free(error);
  Check(ok, message);
}

// The shipped schema with kAccounts rows: both genders, every fifth with a loan, every 14th blocked.
void BuildDatabase(const std::string& file) {
  const auto schema =
      engine::files::ReadAll(engine::Paths::DefaultReadOnlyDataPath() + "/database/accounts_schema.sql");
  Check(schema.has_value(), "no schema");
  sqlite3* db = nullptr;
  Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK, "cannot create " + file);
  Exec(db, *schema);
  Exec(db, "BEGIN");
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO accounts (name, amount, loan, blocked, gender) VALUES (?, ?, ?, ?, ?)", -1,
                     &insert, nullptr);
  for (int i = 0; i < kAccounts; ++i) {
    const std::string name = "Holder " + std::to_string(i);
    sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert, 2, 500 + (i * 37) % 20'000);
    sqlite3_bind_int64(insert, 3, i % 5 == 0 ? 1'000 + (i % 40) * 250 : 0);
    sqlite3_bind_int64(insert, 4, i % 14 == 0 ? 1 : 0);
    sqlite3_bind_text(insert, 5, (i * 7) % 3 == 0 ? "female" : "male", -1, SQLITE_STATIC);
    Check(sqlite3_step(insert) == SQLITE_DONE, sqlite3_errmsg(db));
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

// A page read the key-based way, opening and closing the file around it as the game does.
std::vector<std::string> KeyPage(const std::string& file, int64_t afterId) {
  SqliteConnection connection(file);
  Check(connection.Open(), connection.LastError());
  SqliteStatement stmt(connection.handle(),
                       "SELECT accountid, name, amount, loan, blocked, gender FROM accounts "
                       "WHERE id > @after ORDER BY id ASC LIMIT @limit");
  Check(stmt.ok() && stmt.Bind("@after", afterId) && stmt.Bind("@limit", int64_t{kPageSize}), connection.LastError());
  std::vector<std::string> ids;
  while (stmt.Next() == SqliteStatement::Step::Row) ids.push_back(stmt.Text(0).value_or(""));
  return ids;
}

// The id of the row at `offset` in id order, the key a key-based listing would carry along.
int64_t IdBefore(const std::string& file, int offset) {
  SqliteConnection connection(file);
  Check(connection.Open(), connection.LastError());
  SqliteStatement stmt(connection.handle(), "SELECT id FROM accounts ORDER BY id LIMIT 1 OFFSET @offset");
  Check(stmt.ok() && stmt.Bind("@offset", int64_t{offset - 1}) && stmt.Next() == SqliteStatement::Step::Row,
        connection.LastError());
  return stmt.Integer(0).value_or(0);
}

struct Setup {
  std::string folder;
  std::unique_ptr<engine::Engine> engine;
  BankDataBase* db = nullptr;
  int64_t deepPageAfterId = 0;

  Setup() {
    std::string pattern = (std::filesystem::temp_directory_path() / "larkfield-bench-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    folder = pattern;
    BuildDatabase(folder + "/accounts.db");
    engine::EngineOptions options;
    options.persistentDataPath = folder;
    engine = std::make_unique<engine::Engine>(options);
    std::string error;
    Check(engine::BuildSceneFromJson(
              *engine, "bench", R"({"objects": [{"name": "BankDataBase", "components": [{"type": "BankDataBase"}]}]})",
              error),
          error);
    db = BankDataBase::instance;
    Check(db && db->GetAccountsCount() == kAccounts, "database not ready");

    deepPageAfterId = IdBefore(db->path, kDeepOffset);
    std::vector<std::string> offsetIds;
    for (const auto& account : db->ReadAccounts(kDeepOffset, kPageSize)) offsetIds.push_back(account.accountId);
    Check(offsetIds.size() == kPageSize && offsetIds == KeyPage(db->path, deepPageAfterId),
          "the key-based page differs from the offset page");
  }
  ~Setup() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

Setup& Accounts() {
  static Setup setup;
  return setup;
}

// Each benchmark takes the shared database before its timed loop, so set-up is never timed.
void BM_FirstPage(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.ReadAccounts(0, kPageSize));
}
BENCHMARK(BM_FirstPage);

void BM_DeepPage(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.ReadAccounts(kDeepOffset, kPageSize));
}
BENCHMARK(BM_DeepPage);

void BM_KeyPage(benchmark::State& state) {
  Setup& s = Accounts();
  for (auto _ : state) benchmark::DoNotOptimize(KeyPage(s.db->path, s.deepPageAfterId));
}
BENCHMARK(BM_KeyPage);

void BM_LoanPage(benchmark::State& state) {
  const int offset = static_cast<int>(state.range(0));
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.ReadLoanOnlyAccounts(offset, kPageSize));
}
BENCHMARK(BM_LoanPage)->Arg(0)->Arg(kAccounts / 5 - kPageSize);

void BM_RandomAccountIdByGender(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.GetRandomAccountIdByGender("female"));
}
BENCHMARK(BM_RandomAccountIdByGender);

void BM_RandomBlockedAccountIdByGender(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.GetRandomBlockedAccountIdByGender("male"));
}
BENCHMARK(BM_RandomBlockedAccountIdByGender);

void BM_AccountsCount(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.GetAccountsCount());
}
BENCHMARK(BM_AccountsCount);

void BM_BlockedAccountsCount(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.GetBlockedAccountsCount());
}
BENCHMARK(BM_BlockedAccountsCount);

void BM_NameByAccountId(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  const std::string id = db.ReadAccounts(kDeepOffset, 1).at(0).accountId;
  for (auto _ : state) benchmark::DoNotOptimize(db.GetNameByAccountId(id));
}
BENCHMARK(BM_NameByAccountId);

// An account opening as a counter makes it: one row inserted, the main thread's whole cost (wall
// time, since a sync waits without using the processor). Last, as it grows the table.
void BM_OpenAccount(benchmark::State& state) {
  BankDataBase& db = *Accounts().db;
  for (auto _ : state) benchmark::DoNotOptimize(db.InsertDataIntoAccounts("", "New Holder", 750, 0, "female"));
}
BENCHMARK(BM_OpenAccount)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
