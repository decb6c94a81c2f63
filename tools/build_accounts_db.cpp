// build_accounts_db: builds the shipped accounts database from its SQL sources.
//
//   build_accounts_db OUT.db SCHEMA.sql ROWS.sql ...
//
// The sources run in order inside one transaction into OUT.db.tmp, which then replaces OUT.db, so an
// interrupted or failed build never leaves a half-filled database where the game would copy it.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  text = std::move(out).str();
  return !in.bad();
}

bool Exec(sqlite3* db, const std::string& sql, const std::string& label) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::cerr << "build_accounts_db: " << label << ": " << (message ? message : "unknown error") << "\n";
  sqlite3_free(message);
  return false;
}

bool Build(const std::string& temp, int sourceCount, char** sources) {
  sqlite3* db = nullptr;
  const bool opened =
      sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
  bool ok = opened && Exec(db, "BEGIN", temp);
  if (!opened) std::cerr << "build_accounts_db: cannot create " << temp << ": " << sqlite3_errmsg(db) << "\n";
  for (int i = 0; ok && i < sourceCount; ++i) {
    std::string sql;
    ok = ReadText(sources[i], sql);
    if (!ok) std::cerr << "build_accounts_db: cannot read " << sources[i] << "\n";
    ok = ok && Exec(db, sql, sources[i]);
  }
  ok = ok && Exec(db, "COMMIT", temp);
  ok = sqlite3_close(db) == SQLITE_OK && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: build_accounts_db OUT.db SOURCE.sql...\n";
    return 2;
  }
  const std::string out = argv[1];
  const std::string temp = out + ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  std::filesystem::remove(temp, ec);
  if (!Build(temp, argc - 2, argv + 2)) {
    std::filesystem::remove(temp, ec);
    return 1;
  }
  std::filesystem::rename(temp, out, ec);
  if (ec) {
    std::cerr << "build_accounts_db: cannot replace " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
