/*
 * Decides whether a SQLite database has the expected tables, and turns its rows into typed values
 * or a message saying why a value is refused. foreignSchema goes through the schema list and then
 * the columns of prefs. readStoredRow takes a row the statement already stands on and picks the
 * int or float reader by the type column; both readers build their refusals through unusable.
 */
#include "storage/prefs_sqlite_rows.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace curbside {
namespace {

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// On failure the handle is null and rc holds SQLite's code, so rc must be tested before stepping.
Stmt prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return Stmt(raw);
}

// The view points into memory the statement owns, so it ends with the next step or finalize; a
// NULL column gives an empty view. Text is fetched before its size, so the count is of UTF-8
// bytes.
std::string_view columnText(sqlite3_stmt* s, int col) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
  return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, col)))
              : std::string_view();
}

// A stored value as a message shows it: numbers as stored, text quoted and cut short.
std::string shownValue(sqlite3_stmt* s, int col, int kind) {
  constexpr size_t kLongest = 40;
  switch (kind) {
    case SQLITE_NULL:
      return "NULL";
    case SQLITE_BLOB: {
      const int bytes = sqlite3_column_bytes(s, col);
      return fmt::format("a blob of {} byte{}", bytes, bytes == 1 ? "" : "s");
    }
    case SQLITE_TEXT: {
      const std::string_view text = columnText(s, col);
      if (text.size() <= kLongest) return fmt::format("'{}'", text);
      return fmt::format("'{}...'", text.substr(0, kLongest));
    }
    default:
      return std::string(columnText(s, col));
  }
}

// The caller passes kind because reading column 2 as text may convert it, after which its reported
// type is no longer reliable.
StoredRow unusable(sqlite3_stmt* s, int kind, std::string_view why) {
  return {std::nullopt,
          fmt::format("store: \"{}\" holds {}, which is {}; the game uses its default",
                      columnText(s, 0), shownValue(s, 2, kind), why)};
}

StoredRow intRow(sqlite3_stmt* s, int kind) {
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  if (kind == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    // Both bounds are exact as doubles: 2147483647 passes and 2147483648 is refused.
    if (v >= kLow && v <= kHigh) return {PrefValue(static_cast<int32_t>(v))};
    return unusable(s, kind, "out of range for a 32-bit integer");
  }
  if (kind == SQLITE_FLOAT) {
    // A whole number written with a point by hand is still that number; 1.9 is not.
    const double d = sqlite3_column_double(s, 2);
    // 3.0 gives 3. Infinity equals its own truncation, but the range test stops it before the
    // cast.
    if (d == std::trunc(d) && d >= kLow && d <= kHigh) return {PrefValue(static_cast<int32_t>(d))};
    return unusable(s, kind, "not a 32-bit integer");
  }
  return unusable(s, kind, "not a number");
}

StoredRow floatRow(sqlite3_stmt* s, int kind) {
  // SQLite stores a NaN as NULL, so a NULL in a float row is a value, not a problem.
  if (kind == SQLITE_NULL) return {PrefValue(std::numeric_limits<float>::quiet_NaN())};  // NaN
  if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) {
    const double d = sqlite3_column_double(s, 2);
    // Infinity passes as itself, while a finite 1e39 lies beyond FLT_MAX and is refused.
    if (std::isinf(d) || std::fabs(d) <= FLT_MAX) return {PrefValue(static_cast<float>(d))};
    return unusable(s, kind, "out of range for a float");
  }
  return unusable(s, kind, "not a number");
}

}  // namespace

std::string foreignSchema(sqlite3* db, int& rc) {
  Stmt objects = prepare(db, "SELECT type, name FROM sqlite_schema", rc);
  if (rc != SQLITE_OK) return {};
  bool hasPrefs = false;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string_view type = columnText(objects.get(), 0), name = columnText(objects.get(), 1);
    if (type == "table" && name == "prefs") {
      hasPrefs = true;
    } else if (!name.starts_with("sqlite_")) {  // SQLite's own: statistics, automatic indexes
      // rc still holds SQLITE_ROW here, though the schema was read without error.
      rc = SQLITE_OK;
      return fmt::format("it holds the {} '{}', which is not the game's", type, name);
    }
  }
  // An empty answer also follows a failed read, so only rc tells that from an acceptable schema.
  if (rc != SQLITE_DONE) return {};
  rc = SQLITE_OK;
  if (!hasPrefs) return {};

  // Without `key` as the primary key every write would add a row instead of replacing one.
  Stmt columns = prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')", rc);
  if (rc != SQLITE_OK) return {};
  std::vector<std::string> names;
  bool keyIsTheKey = true;
  while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
    names.emplace_back(columnText(columns.get(), 0));
    const bool primary = sqlite3_column_int(columns.get(), 1) != 0;
    // pk is 0 for a column outside the primary key, so this catches both a missing and a composite
    // key: with (key, type), type has pk 2 and fails.
    if (primary != (names.back() == "key")) keyIsTheKey = false;
  }
  if (rc != SQLITE_DONE) return {};
  rc = SQLITE_OK;
  if (names != std::vector<std::string>{"key", "type", "value"})
    return fmt::format("its prefs table has the columns ({}), not (key, type, value)",
                       fmt::join(names, ", "));
  if (!keyIsTheKey) return "its prefs table does not have key alone as its primary key";
  return {};
}

StoredRow readStoredRow(sqlite3_stmt* s) {
  if (sqlite3_column_type(s, 0) == SQLITE_NULL) return {std::nullopt, "store: a row has no key"};
  const int kind = sqlite3_column_type(s, 2);  // before any conversion changes it
  const std::string_view type = columnText(s, 1);
  if (type == "int") return intRow(s, kind);
  if (type == "float") return floatRow(s, kind);
  return {std::nullopt,
          fmt::format("store: \"{}\" has the type '{}', which the game never writes; the game "
                      "uses its default",
                      columnText(s, 0), type)};
}

}  // namespace curbside
