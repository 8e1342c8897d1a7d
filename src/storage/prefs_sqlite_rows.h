// What the store's file holds, read without changing it: whether its tables are the game's,
// and each row's value as the game wrote it, or why the game cannot use it. A file made or
// edited by something else must not be adopted or coerced silently.
#pragma once

#include <sqlite3.h>

#include <optional>
#include <string>

#include "storage/prefs.h"

namespace curbside {

/// Why the database is not the game's store (another program's tables, or a `prefs` table
/// without our columns and key), or empty when it is, or holds nothing yet. Sets `rc` to
/// SQLite's code when the schema could not be read.
std::string foreignSchema(sqlite3* db, int& rc);

/// A row of `SELECT key, type, value FROM prefs`: its value, or a problem naming the key
/// and the stored value when the value is of the wrong type or out of range.
struct StoredRow {
  std::optional<PrefValue> value;
  std::string problem = {};
};
StoredRow readStoredRow(sqlite3_stmt* select);

}  // namespace curbside
