// SqliteStatement over the SQLite C API.
#include "engine/database/sqlite_statement.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Wraps one prepared statement: the constructor compiles the SQL, Bind fills named parameters,
// Next steps to a row, and the column readers convert that row's values. Binding has to come
// before the first Next, and columns are read only while Next has returned Row. Failures come back
// as false, Failed or nullopt, and number conversions refuse a value that does not fit in 64 bits.
std::optional<int64_t> ParseInteger(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects "12a";
  // an empty text or a leading space fails by itself.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int64_t> TruncateReal(double value) {
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // The lower bound is inclusive because -2^63 fits. The test must precede the cast, which is
  // undefined for values out of range.
  if (!std::isfinite(value) || value >= kLimit || value < -kLimit) return std::nullopt;
  return static_cast<int64_t>(value);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The length is passed because a string_view need not end in a zero. SQL holding only a comment
  // prepares without error but gives no statement, so ok() is false there too.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

int SqliteStatement::ParameterIndex(const char* name) const { return sqlite3_bind_parameter_index(stmt_, name); }

bool SqliteStatement::Bind(const char* name, int64_t value) {
  const int index = ParameterIndex(name);
  return index > 0 && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(const char* name, std::string_view text) {
  const int index = ParameterIndex(name);
  // A null pointer would bind NULL; an empty text must stay an empty text.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Next.
  return index > 0 && sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::Next() {
  switch (sqlite3_step(stmt_)) {
    case SQLITE_ROW:
      return Step::Row;
    case SQLITE_DONE:
      return Step::Done;
    default:
      return Step::Failed;
  }
}

std::optional<std::string> SqliteStatement::Text(int column) const {
  if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  if (!text) return std::nullopt;
  // The byte count is asked for after the text, so it measures the UTF-8 form and keeps embedded
  // zeros.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

std::optional<int64_t> SqliteStatement::Integer(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
      return 0;
    case SQLITE_INTEGER:
      return sqlite3_column_int64(stmt_, column);
    case SQLITE_FLOAT:
      return TruncateReal(sqlite3_column_double(stmt_, column));
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
      if (!text) return std::nullopt;
      return ParseInteger({text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))});
    }
    default:
      return std::nullopt;
  }
}

std::string SqliteStatement::ColumnName(int column) const {
  const char* name = sqlite3_column_name(stmt_, column);
  return name ? name : "?";
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

}  // namespace engine
