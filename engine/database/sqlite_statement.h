// SqliteStatement: one prepared statement, its bound parameters and the columns of its current row.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  enum class Step { Row, Done, Failed };

  // Check ok() before use; a failed preparation leaves the message in the connection.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  // Binds a named parameter ("@name"); false when the statement has no such parameter.
  bool Bind(const char* name, int64_t value);
  bool Bind(const char* name, std::string_view text);
  Step Next();

  // The column as text; none for NULL.
  std::optional<std::string> Text(int column) const;
  // The column as a whole number: NULL reads as 0, a real is truncated, a text must spell an
  // integer; none when the value is no number.
  std::optional<int64_t> Integer(int column) const;
  std::string ColumnName(int column) const;
  int ColumnCount() const;

 private:
  int ParameterIndex(const char* name) const;

  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine
