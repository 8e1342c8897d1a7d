// The store on disk: one SQLite file, dataDir/prefs.db, in WAL mode.
//
// Every write is its own autocommit transaction through one prepared statement, so it is
// in the log file when write() returns and survives the process being killed. WAL with
// synchronous=NORMAL skips the fsync per commit (a power cut may lose the last writes, a
// crash of the game does not). Checkpoints cost milliseconds, so they never run on the
// game's thread during play: the store folds the log when it opens and closes, and in a long
// session a thread of its own, on its own connection, folds it in the background (a passive
// checkpoint, which never blocks a write) so the log file stays bounded. That thread starts
// with the first fold due, so a short run never pays for it; a build without threads folds
// on the game's thread then.
//
// Reads come from a copy of the table held in memory: the table is small and reads are
// frequent. The copy changes only when a write was stored, so the run sees what the next
// launch will: coins that could not be saved are not shown as if they were.
#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "base/threads.h"
#include "storage/prefs.h"
#include "storage/prefs_sqlite_rows.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// Log pages after which the background thread folds the log: one write is one page.
constexpr int kPagesPerCheckpoint = 1000;

struct StmtDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;

using Cache = std::map<std::string, PrefValue, std::less<>>;

class SqlitePrefs final : public PrefBackend {
 public:
  SqlitePrefs(Db db, Stmt upsert, Cache cache, std::string path)
      : db_(std::move(db)),
        upsert_(std::move(upsert)),
        cache_(std::move(cache)),
        path_(std::move(path)) {
    sqlite3_wal_hook(db_.get(), &SqlitePrefs::onCommit, this);
  }

  ~SqlitePrefs() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (checkpointer_.joinable()) checkpointer_.join();
    upsert_.reset();
    // Fold the log into the database so the next start reads one small file.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // and tidy up
  }

  std::optional<PrefValue> read(std::string_view key) const override {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
  }

  PrefWriteResult write(std::string_view key, PrefValue value) override {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_text(s, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(s, 3, *i);
    } else {
      const float f = std::get<float>(value);
      sqlite3_bind_text(s, 2, "float", 5, SQLITE_STATIC);
      // SQLite keeps NaN as NULL; reading NULL back gives NaN again.
      if (std::isnan(f)) {
        sqlite3_bind_null(s, 3);
      } else {
        sqlite3_bind_double(s, 3, f);
      }
    }
    const int rc = sqlite3_step(s);
    PrefWriteResult result;
    if (rc != SQLITE_DONE) {
      result = {false,
                fmt::format("preference store {}: could not save \"{}\": {}", path_, key,
                            sqlite3_errmsg(db_.get())),
                causeOf(rc)};
    }
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (!result.stored) return result;  // the statement rolled back: the file is as it was

    auto it = cache_.find(key);
    if (it != cache_.end()) {
      it->second = value;
    } else {
      cache_.emplace(std::string(key), value);
    }
    return result;
  }

  std::vector<PrefEntry> list() const override {
    std::vector<PrefEntry> out;
    out.reserve(cache_.size());
    for (const auto& [k, v] : cache_) out.push_back({k, v});
    return out;
  }

 private:
  // Why a write failed, as the player is told it.
  static std::string causeOf(int rc) {
    switch (rc & 0xff) {
      case SQLITE_FULL:
        return "the disk is full";
      case SQLITE_READONLY:
        return "the save file is read-only";
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
        return "another program is using the save file";
      case SQLITE_IOERR:
        return "the disk could not be written";
      default:
        return "the save file could not be written";
    }
  }

  // Called by SQLite after each commit on the game's thread, with the log's length.
  static int onCommit(void* self, sqlite3* db, const char*, int pages) {
    if (pages < kPagesPerCheckpoint) return SQLITE_OK;
    if constexpr (!kOwnThreads) {
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      return SQLITE_OK;
    }
    auto* store = static_cast<SqlitePrefs*>(self);
    {
      std::lock_guard lock(store->mutex_);
      store->checkpointDue_ = true;
      if (!store->checkpointer_.joinable())
        store->checkpointer_ = std::thread([store] { store->checkpointLoop(); });
    }
    store->wake_.notify_one();
    return SQLITE_OK;
  }

  void checkpointLoop() {
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      sqlite3_close(raw);
      return;  // the log is still folded when the store closes
    }
    Db db(raw);
    // A connection learns the file is in WAL mode only when it first reads it; until then
    // a checkpoint does nothing and reports success.
    if (sqlite3_exec(db.get(), "PRAGMA journal_mode", nullptr, nullptr, nullptr) != SQLITE_OK)
      return;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || checkpointDue_; });
      if (stopping_) return;
      checkpointDue_ = false;
      lock.unlock();
      sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      lock.lock();
    }
  }

  Db db_;
  Stmt upsert_;
  Cache cache_;
  std::string path_;
  std::thread checkpointer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool checkpointDue_ = false;
  bool stopping_ = false;
};

// What went wrong while opening: the file is not a database we can read, or a database
// that is not the game's store (move either aside), or the folder or file cannot be used.
enum class OpenFault { None, Corrupt, Foreign, Unusable };

struct Attempt {
  OpenFault fault = OpenFault::None;
  std::string message;
  std::unique_ptr<PrefBackend> backend;
  std::vector<std::string> unusableValues = {};
};

Attempt fail(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool corrupt = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {corrupt ? OpenFault::Corrupt : OpenFault::Unusable,
          db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), nullptr};
}

int exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a one-row pragma and returns its text (empty on failure, with rc set).
std::string pragmaText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  Stmt s(raw);
  if (rc != SQLITE_OK) return {};
  rc = sqlite3_step(s.get());
  if (rc != SQLITE_ROW) return {};
  rc = SQLITE_OK;
  const auto* text = sqlite3_column_text(s.get(), 0);
  return text ? reinterpret_cast<const char*>(text) : "";
}

Attempt tryOpen(const std::string& path) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return fail(db.get(), rc);
  sqlite3_extended_result_codes(db.get(), 1);
  // Closing would otherwise fold the log into the file and delete it, even when the file
  // turns out to be corrupt and is about to be moved aside with its log.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_busy_timeout(db.get(), 2000);  // a `prefs` tool may hold the file for a moment

  // Look before changing anything, so a file that is not ours is moved aside untouched.
  // The first read checks the file header: a file that is not a database fails here.
  const std::string check = pragmaText(db.get(), "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return fail(db.get(), rc);
  if (check != "ok") return {OpenFault::Corrupt, check, nullptr};
  const std::string foreign = foreignSchema(db.get(), rc);
  if (rc != SQLITE_OK) return fail(db.get(), rc);
  if (!foreign.empty()) return {OpenFault::Foreign, foreign, nullptr};

  const std::string mode = pragmaText(db.get(), "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK) return fail(db.get(), rc);
  if (mode != "wal") return {OpenFault::Unusable, "cannot switch to WAL mode", nullptr};
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return {OpenFault::Unusable, "the file is read-only", nullptr};
  }
  const char* setup =
      "PRAGMA synchronous=NORMAL;"
      "PRAGMA wal_autocheckpoint=0;"
      "CREATE TABLE IF NOT EXISTS prefs("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
      "  value) WITHOUT ROWID;";
  rc = exec(db.get(), setup);
  if (rc != SQLITE_OK) return fail(db.get(), rc);

  sqlite3_stmt* rawSelect = nullptr;
  rc = sqlite3_prepare_v2(db.get(), "SELECT key, type, value FROM prefs", -1, &rawSelect, nullptr);
  Stmt select(rawSelect);
  if (rc != SQLITE_OK) return fail(db.get(), rc);
  Cache cache;
  std::vector<std::string> unusableValues;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    StoredRow row = readStoredRow(select.get());
    if (row.value) {
      cache.emplace(reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
                    *row.value);
    } else {
      unusableValues.push_back(std::move(row.problem));
    }
  }
  if (rc != SQLITE_DONE) return fail(db.get(), rc);
  select.reset();

  sqlite3_stmt* rawUpsert = nullptr;
  rc =
      sqlite3_prepare_v3(db.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?)",
                         -1, SQLITE_PREPARE_PERSISTENT, &rawUpsert, nullptr);
  Stmt upsert(rawUpsert);
  if (rc != SQLITE_OK) return fail(db.get(), rc);

  // A game killed last time left its log unfolded; fold it now, before play starts.
  sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);

  return {OpenFault::None,
          {},
          std::make_unique<SqlitePrefs>(std::move(db), std::move(upsert), std::move(cache), path),
          std::move(unusableValues)};
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Moves the unreadable file (and its log and index beside it) out of the way, keeping it
// for whoever wants to look. Returns the new name, or empty when it could not be moved.
std::string moveAside(const std::string& path, std::string& why) {
  const std::string base = path + ".corrupt-" + timestamp();
  std::string target = base;
  std::error_code ec;
  // Never overwrite an earlier corrupt copy made in the same second.
  for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n) {
    target = fmt::format("{}-{}", base, n);
  }
  fs::rename(path, target, ec);
  if (ec) {
    why = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, target + suffix, ec);
  }
  return target;
}

}  // namespace

OpenedPrefs openSqlitePrefs(const std::string& dataDir) {
  OpenedPrefs out;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (!ec && !fs::is_directory(dataDir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) {
    out.error = fmt::format("cannot create data folder {}: {}", dataDir, ec.message());
    return out;
  }

  const std::string path = (fs::path(dataDir) / "prefs.db").string();
  Attempt a = tryOpen(path);
  if (a.fault == OpenFault::Corrupt || a.fault == OpenFault::Foreign) {
    std::string why;
    const std::string moved = moveAside(path, why);
    if (moved.empty()) {
      out.error =
          fmt::format("cannot move unreadable {} aside in data folder {}: {}", path, dataDir, why);
      return out;
    }
    out.warning = fmt::format(
        "preference store {} {} ({}); moved it to {} and started a fresh one", path,
        a.fault == OpenFault::Corrupt ? "was unreadable" : "is not the game's", a.message, moved);
    a = tryOpen(path);
  }
  if (a.fault != OpenFault::None) {
    out.error = fmt::format("cannot use data folder {}: {}", dataDir, a.message);
    return out;
  }
  out.backend = std::move(a.backend);
  out.unusableValues = std::move(a.unusableValues);
  return out;
}

}  // namespace curbside
