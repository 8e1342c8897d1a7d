// The preference store: the five operations over both backends, and the SQLite file's
// behaviour across reopen, a killed process, a corrupt file and an unusable folder.
#include "storage/prefs.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <thread>

#include "storage/data_dir.h"
#include "storage/full_disk.h"
#include "storage/pref_keys.h"

namespace curbside {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, deleted with its contents when the object goes. Declare it
// before any store opened inside it: locals and members are destroyed in reverse order, so the
// store then closes its files before the folder is removed.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/curbside-prefs-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() {
    // The overload with an error code does not throw, which matters in a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// Opens a store that is expected to be in good order: a warning, such as one about a file moved
// aside, fails the test as well. An ASSERT cannot be used in a function that returns a value, so a
// failed open still returns null and callers must check the pointer before using it.
std::unique_ptr<PrefBackend> openOrFail(const std::string& dir) {
  OpenedPrefs opened = openSqlitePrefs(dir);
  EXPECT_TRUE(opened.backend) << opened.error;
  EXPECT_EQ(opened.error, "");
  EXPECT_EQ(opened.warning, "");
  return std::move(opened.backend);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs SQL on a database file of its own connection (made when missing); fails the test on
// an error.
void runSql(const std::string& dbPath, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath.c_str(), &h), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
  // Copy the message before SQLite's buffer is freed, and close the connection before the check
  // below: a failing ASSERT leaves the function at once and would skip any cleanup after it.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(h);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// ---- Both backends -------------------------------------------------------------------

struct BackendCase {
  const char* name;
  std::function<std::unique_ptr<PrefBackend>(const TempDir&)> make;
};

class PrefsOnBackend : public testing::TestWithParam<BackendCase> {
 protected:
  // The order of these three members matters: the store is made inside dir_, and prefs_ refers to
  // the store. Destruction runs the other way, so the store is closed before its folder is
  // deleted.
  TempDir dir_;
  std::unique_ptr<PrefBackend> backend_ = GetParam().make(dir_);
  Prefs prefs_{*backend_};
};

TEST_P(PrefsOnBackend, MissingKeysGiveZeroOrTheCallersDefault) {
  EXPECT_EQ(prefs_.GetInt(keys::kTotalCash), 0);
  EXPECT_EQ(prefs_.GetInt(keys::kGun, 1), 1);
  EXPECT_EQ(prefs_.GetFloat(keys::kVolume, 1.0f), 1.0f);
  // The backend tells a missing key from a stored zero; GetInt and GetFloat are what turn the
  // missing one into a default.
  EXPECT_EQ(backend_->read(keys::kVolume), std::nullopt);
  EXPECT_TRUE(backend_->list().empty());
}

TEST_P(PrefsOnBackend, IntsAndFloatsReadBackExactly) {
  const int ints[] = {
      0, 1, -1, 40, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // 0.1f has no exact binary form, 1e-38f is below the smallest normal float and 3.4e38f is close
  // to the largest. SQLite keeps reals as doubles, and a float widened to a double and narrowed
  // again is unchanged, so exact comparison is right here.
  const float floats[] = {0.0f, 0.5f, 1.0f, 0.1f, -2.25f, 1e-38f, 3.4e38f};
  for (int v : ints) {
    prefs_.SetInt("i", v);
    EXPECT_EQ(prefs_.GetInt("i"), v);
    // A default that differs from the stored values shows that a stored 0 counts as a value and
    // does not fall back to the default.
    EXPECT_EQ(prefs_.GetInt("i", 99), v);
  }
  for (float v : floats) {
    prefs_.SetFloat("f", v);
    EXPECT_EQ(prefs_.GetFloat("f", 99.0f), v);
  }
}

// The store keeps what it is given, but no volume is NaN or infinite: NaN would reach the
// sound device as NaN samples. The game reads such a value as missing.
TEST_P(PrefsOnBackend, ANonFiniteFloatIsKeptButReadsAsTheDefault) {
  const float inf = std::numeric_limits<float>::infinity();
  for (float v : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
    prefs_.SetFloat(keys::kVolume, v);
    const auto kept = backend_->read(keys::kVolume);
    ASSERT_TRUE(kept && std::holds_alternative<float>(*kept));
    // NaN is not equal even to itself, so the plain comparison covers the infinities and NaN needs
    // a test of its own.
    EXPECT_TRUE(std::get<float>(*kept) == v ||
                (std::isnan(v) && std::isnan(std::get<float>(*kept))));
    EXPECT_EQ(prefs_.GetFloat(keys::kVolume, 1.0f), 1.0f) << v;
  }
}

TEST_P(PrefsOnBackend, AValueOfTheOtherTypeReadsAsTheDefault) {
  prefs_.SetInt("n", 5);
  prefs_.SetFloat("x", 0.5f);
  EXPECT_EQ(prefs_.GetFloat("n", 1.0f), 1.0f);
  EXPECT_EQ(prefs_.GetInt("x"), 0);
  EXPECT_EQ(prefs_.GetInt("x", 7), 7);

  // The last write decides the type.
  prefs_.SetFloat("n", 2.5f);
  EXPECT_EQ(prefs_.GetInt("n"), 0);
  EXPECT_EQ(prefs_.GetFloat("n", 1.0f), 2.5f);
}

TEST_P(PrefsOnBackend, KeysAreCaseSensitiveAndListedInByteOrder) {
  prefs_.SetInt(keys::completedLevelKey(10), 1);
  prefs_.SetInt(keys::completedLevelKey(2), 1);
  prefs_.SetInt(keys::kGun, 0);
  prefs_.SetInt("Gun", 1);
  prefs_.SetFloat(keys::kSfx, 0.25f);
  EXPECT_EQ(prefs_.GetInt(keys::kGun, 1), 0);
  EXPECT_EQ(prefs_.GetInt("Gun"), 1);

  std::vector<std::string> names;
  for (const PrefEntry& e : backend_->list()) names.push_back(e.key);
  // Byte order, not numeric or alphabetical order: '1' sorts before '2', which puts level 10 ahead
  // of level 2, and capitals sort before small letters, which puts "Gun" ahead of "gun".
  EXPECT_EQ(names,
            (std::vector<std::string>{"Completedlevel10", "Completedlevel2", "Gun", "gun", "sfx"}));
  EXPECT_EQ(backend_->list().back().value, PrefValue(0.25f));
}

TEST_P(PrefsOnBackend, OnWriteHearsEachWriteAfterItIsStored) {
  std::vector<std::string> heard;
  prefs_.onWrite = [&](std::string_view key, const PrefValue& v) {
    heard.push_back(fmt::format("{}={}", key, formatPrefValue(v)));
    EXPECT_EQ(backend_->read(key), v);  // already visible to readers
  };
  prefs_.SetInt(keys::kCurrentLevel, 4);
  prefs_.SetFloat(keys::kVolume, 0.5f);
  prefs_.SetInt(keys::kCurrentLevel, 4);  // a write of the same value is still a write
  // Reading is silent: the list below still has three entries, one for each Set call.
  prefs_.GetInt(keys::kCurrentLevel);
  EXPECT_EQ(heard, (std::vector<std::string>{"CurrentLevel=4", "Volume=0.5", "CurrentLevel=4"}));
}

// The last argument names each run after its case, Memory or Sqlite. GoogleTest accepts letters,
// digits and underscores in such names, so keep new case names to those.
INSTANTIATE_TEST_SUITE_P(
    , PrefsOnBackend,
    testing::Values(BackendCase{"Memory", [](const TempDir&) { return makeMemoryPrefs(); }},
                    BackendCase{"Sqlite", [](const TempDir& d) { return openOrFail(d.path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Values and keys as text ---------------------------------------------------------

TEST(PrefText, ValuesPrintShortestAndKeysAppendThePlainIndex) {
  // The text does not carry the type: int 0 and float 0.0 both print as "0". The shortest form has
  // to be found for the float itself, because 0.1f widened to a double would print as
  // 0.10000000149 and so on.
  const std::pair<PrefValue, const char*> values[] = {
      {int32_t{5}, "5"}, {int32_t{-3}, "-3"}, {0.5f, "0.5"},     {1.0f, "1"},
      {0.1f, "0.1"},     {-2.25f, "-2.25"},   {int32_t{0}, "0"}, {0.0f, "0"},
  };
  for (const auto& [v, text] : values) EXPECT_EQ(formatPrefValue(v), text);

  EXPECT_EQ(keys::completedLevelKey(0), "Completedlevel0");
  EXPECT_EQ(keys::completedLevelKey(3), "Completedlevel3");
  EXPECT_EQ(keys::completedLevelKey(39), "Completedlevel39");
  EXPECT_EQ(keys::purchasedCarKey(0), "PurchasedCar0");
  EXPECT_EQ(keys::purchasedCarKey(12), "PurchasedCar12");
}

TEST(PrefText, TheGamesKeysAreKnownWithTheirType) {
  using keys::KeyType;
  // An indexed key is known just when its index is written as the key builders write it:
  // "Completedlevel" has no index, "Completedlevel03" and "M3Best01" have a leading zero, and
  // "PurchasedCar-1" has a sign. Case counts too, so "volume" and "SFX" are unknown although
  // "Volume" and "sfx" are known.
  const std::pair<const char*, KeyType> cases[] = {
      {"Volume", KeyType::Float},
      {"sfx", KeyType::Float},
      {"TotalCash", KeyType::Int},
      {"Refill", KeyType::Int},
      {"CarriermMode", KeyType::Int},
      {"CurrentLevel_TimeTrail", KeyType::Int},
      {"Completedlevel0", KeyType::Int},
      {"Completedlevel39", KeyType::Int},
      {"PurchasedCar5", KeyType::Int},
      {"MenuToModes", KeyType::Int},
      {"M1Unlock", KeyType::Int},
      {"M2Done1", KeyType::Int},
      {"M3Best0", KeyType::Float},
      {"M4Done0", KeyType::Unknown},
      {"M2Done", KeyType::Unknown},
      {"M3Best01", KeyType::Unknown},
      {"Completedlevel", KeyType::Unknown},
      {"Completedlevel03", KeyType::Unknown},
      {"PurchasedCar-1", KeyType::Unknown},
      {"volume", KeyType::Unknown},
      {"SFX", KeyType::Unknown},
      {"RunnerVolume", KeyType::Unknown},
      {"", KeyType::Unknown},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(keys::keyType(key), type) << key;
}

// ---- The SQLite file -----------------------------------------------------------------

TEST(SqlitePrefs, CreatesNestedFoldersAndKeepsValuesAcrossReopen) {
  TempDir tmp;
  const std::string dir = tmp / "a/b/curbside";
  {
    auto backend = openOrFail(dir);
    ASSERT_TRUE(backend);
    Prefs p(*backend);
    p.SetInt(keys::kUnlockLevel, 6);
    p.SetInt(keys::kTotalCash, 1000);
    p.SetInt(keys::kTotalCash, -4000);
    p.SetFloat(keys::kVolume, 0.3f);
    p.SetInt("switched", 1);
    // The float replaces the int in the same row, so after the reopen GetInt finds a value of the
    // other type and returns the 9 it was given as default.
    p.SetFloat("switched", 0.75f);
    p.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    p.SetFloat("inf", std::numeric_limits<float>::infinity());
  }
  EXPECT_TRUE(fs::is_regular_file(dir + "/prefs.db"));
  EXPECT_FALSE(fs::exists(dir + "/prefs.db-wal"));  // folded in and removed on close

  auto backend = openOrFail(dir);
  ASSERT_TRUE(backend);
  Prefs p(*backend);
  EXPECT_EQ(p.GetInt(keys::kUnlockLevel), 6);
  EXPECT_EQ(p.GetInt(keys::kTotalCash), -4000);
  EXPECT_EQ(p.GetFloat(keys::kVolume, 1.0f), 0.3f);
  EXPECT_EQ(p.GetInt("switched", 9), 9);
  EXPECT_EQ(p.GetFloat("switched", 1.0f), 0.75f);
  const auto nan = backend->read("nan");  // kept as NULL, read back as NaN
  EXPECT_TRUE(nan && std::isnan(std::get<float>(*nan)));
  EXPECT_EQ(backend->read("inf"), PrefValue(std::numeric_limits<float>::infinity()));
  // Eight writes but six rows: UnlockLevel, TotalCash, Volume, switched, nan and inf. TotalCash
  // and switched were each written twice.
  EXPECT_EQ(backend->list().size(), 6u);
}

// Tools read the file with SQLite directly, while the game may be running.
TEST(SqlitePrefs, FileIsAWalDatabaseOfTypedRows) {
  TempDir tmp;
  auto backend = openOrFail(tmp.path());
  ASSERT_TRUE(backend);
  Prefs p(*backend);
  p.SetInt(keys::kSelectedCar, 3);
  p.SetFloat(keys::kSfx, 0.5f);

  sqlite3* db = nullptr;
  // A second, read-only connection beside the store, which is still open. Write-ahead logging lets
  // it see the committed rows although they may not have been folded into the main file yet.
  ASSERT_EQ(sqlite3_open_v2((tmp / "prefs.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  std::vector<std::string> rows;
  sqlite3_exec(
      db, "PRAGMA journal_mode; SELECT key, type, typeof(value), value FROM prefs ORDER BY key",
      [](void* out, int n, char** cols, char**) {
        std::string row;
        for (int i = 0; i < n; ++i) row += std::string(i ? "|" : "") + (cols[i] ? cols[i] : "");
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(rows,
            (std::vector<std::string>{"wal", "SelectedCar|int|integer|3", "sfx|float|real|0.5"}));
}

// A long session writes far more pages than the log should hold; the store's own thread
// folds them while the game goes on writing (TSan runs this one). Once folded, the next
// write starts the log file over instead of growing it, which is what each round waits for.
TEST(SqlitePrefs, ALongSessionsLogIsFoldedOnTheStoresOwnThread) {
  TempDir tmp;
  constexpr int kRounds = 10, kWritesPerRound = 1100;  // past the fold's 1000 pages
  // file_size throws when the file is missing, so call this while the store is open, since closing
  // it removes the log.
  const auto walBytes = [&] { return fs::file_size(tmp / "prefs.db-wal"); };
  {
    auto backend = openOrFail(tmp.path());
    ASSERT_TRUE(backend);
    Prefs p(*backend);
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < kWritesPerRound; ++i) p.SetInt(fmt::format("k{}", i % 50), round * i);
      p.SetFloat(keys::kVolume, static_cast<float>(round) / kRounds);
      bool startedOver = false;
      for (int tries = 0; tries < 2000 && !startedOver; ++tries) {  // up to 10 s on a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const auto before = walBytes();
        p.SetInt("poll", tries);
        // Exactly one write lies between the two sizes. While the log is still being appended to,
        // that write makes the file longer; once the log has started over, the write reuses space
        // at its front and the size stays as it was.
        startedOver = walBytes() <= before;
      }
      ASSERT_TRUE(startedOver) << "round " << round << ": the log was never folded";
    }
    // Unfolded, the log would hold one 4 KB page per write: 45 MB here.
    EXPECT_LT(walBytes(), 24u << 20);
  }
  auto backend = openOrFail(tmp.path());
  ASSERT_TRUE(backend);
  Prefs p(*backend);
  // The last round is 9, and its last 50 writes have i from 1050 to 1099, one for each key. So k0
  // ends as 9 * 1050 = 9450 and k49 as 9 * 1099 = 9891.
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(p.GetInt(fmt::format("k{}", i)), (kRounds - 1) * (1050 + i));
  EXPECT_EQ(p.GetFloat(keys::kVolume, 1.0f), static_cast<float>(kRounds - 1) / kRounds);
}

TEST(SqlitePrefs, WriteSurvivesTheProcessBeingKilledRightAfterIt) {
  TempDir tmp;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child opens a store of its own after the fork, because a SQLite connection must not be
  // carried across one. It sends its byte once the writes have returned, so the kill comes after
  // them, and it then waits forever so that it never returns into the test runner or runs the
  // store's destructor.
  if (child == 0) {
    close(pipeFds[0]);
    OpenedPrefs opened = openSqlitePrefs(tmp.path());
    char ok = opened.backend ? 'w' : 'e';
    if (opened.backend) {
      Prefs p(*opened.backend);
      p.SetInt(keys::kUnlockLevel, 12);
      p.SetFloat(keys::kVolume, 0.25f);
      p.SetInt(keys::completedLevelKey(11), 1);
    }
    (void)!write(pipeFds[1], &ok, 1);
    for (;;) pause();  // killed here, without closing the store
  }
  // The parent has to drop its copy of the write end. Otherwise a child that died before sending
  // its byte would leave the read below waiting forever instead of seeing the end of the pipe.
  close(pipeFds[1]);
  char got = 0;
  ASSERT_EQ(read(pipeFds[0], &got, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Wait until the child is really gone, and its file locks with it, before the store is opened
  // again. The status then proves that a signal ended it, not an orderly exit. Its byte is checked
  // last, so that a failed open in the child still gets the child killed and reaped.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(got, 'w');

  auto backend = openOrFail(tmp.path());
  ASSERT_TRUE(backend);
  Prefs p(*backend);
  EXPECT_EQ(p.GetInt(keys::kUnlockLevel), 12);
  EXPECT_EQ(p.GetFloat(keys::kVolume, 1.0f), 0.25f);
  EXPECT_EQ(p.GetInt(keys::completedLevelKey(11)), 1);
}

// One way to leave an unusable prefs.db behind. spoil gets the path of the database in an empty
// folder and runs before the store is opened; it may put a log file beside it as well.
struct CorruptCase {
  const char* name;
  std::function<void(const std::string& dbPath)> spoil;
};

class SqlitePrefsCorrupt : public testing::TestWithParam<CorruptCase> {};

// Follows a file the store cannot adopt through the whole recovery: the open still succeeds, the
// old bytes survive under a new name, the warning gives that name, and the fresh store saves
// values that a later open finds.
TEST_P(SqlitePrefsCorrupt, IsMovedAsideAndAFreshStoreWorks) {
  TempDir tmp;
  const std::string db = tmp / "prefs.db";
  GetParam().spoil(db);
  const std::string original = readFile(db);
  const bool hadWal = fs::exists(db + "-wal");

  OpenedPrefs opened = openSqlitePrefs(tmp.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  EXPECT_EQ(opened.error, "");

  std::vector<std::string> moved;
  for (const auto& e : fs::directory_iterator(tmp.path())) {
    const std::string name = e.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos) moved.push_back(name);
  }
  // A log moved along with the database has the same name plus "-wal". The shorter name sorts
  // first, so front() is the database itself.
  std::sort(moved.begin(), moved.end());
  ASSERT_FALSE(moved.empty());
  const std::string& aside = moved.front();
  EXPECT_TRUE(std::regex_match(aside, std::regex(R"(prefs\.db\.corrupt-\d{8}-\d{6})"))) << aside;
  EXPECT_TRUE(readFile(tmp / aside) == original);  // binary: no dump on failure
  // The log has to move with its database: SQLite looks for it by name, so one left behind would
  // sit beside the fresh prefs.db.
  EXPECT_EQ(fs::exists(tmp / (aside + "-wal")), hadWal);
  EXPECT_NE(opened.warning.find(tmp / aside), std::string::npos) << opened.warning;
  EXPECT_EQ(opened.warning.find('\n'), std::string::npos);

  Prefs p(*opened.backend);
  EXPECT_EQ(p.GetInt(keys::kTotalCash), 0);
  p.SetInt(keys::kTotalCash, 500);
  // Closes the fresh store so that the value must come from the file; p refers to it and cannot be
  // used from here on. The open that follows also fails the test on a warning, so the new file
  // must not be taken for a corrupt one.
  opened.backend.reset();
  auto again = openOrFail(tmp.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(Prefs(*again).GetInt(keys::kTotalCash), 500);
}

INSTANTIATE_TEST_SUITE_P(
    , SqlitePrefsCorrupt,
    testing::Values(CorruptCase{"Text",
                                [](const std::string& db) { writeFile(db, "not a database\n"); }},
                    CorruptCase{"GarbagePagesAndLog",
                                [](const std::string& db) {
                                  std::string bytes(8192, '\0');
                                  // A fixed pattern that starts 7, 138 and so does not begin like
                                  // a database, and that is the same on each run. The log gets the
                                  // first 1000 bytes of it.
                                  for (size_t i = 0; i < bytes.size(); ++i)
                                    bytes[i] = char(i * 131 + 7);
                                  writeFile(db, bytes);
                                  writeFile(db + "-wal", bytes.substr(0, 1000));
                                }},
                    CorruptCase{"HeaderThenGarbage",
                                [](const std::string& db) {
                                  // The literal has 15 characters; the explicit length of 16 takes
                                  // in its closing zero byte, which is part of SQLite's file
                                  // header. With the 4080 bytes added next the file is 4096 bytes
                                  // long, and the damage begins right after a valid start.
                                  std::string bytes("SQLite format 3", 16);
                                  bytes += std::string(4080, '\x5a');
                                  writeFile(db, bytes);
                                }},
                    // Databases of some other program: our table is not there in our shape,
                    // or not at all. Adopted, they would lose or mix up every write.
                    CorruptCase{"ForeignTable",
                                [](const std::string& db) {
                                  runSql(db, "CREATE TABLE prefs(name TEXT, data BLOB)");
                                }},
                    CorruptCase{"OurColumnsWithoutAPrimaryKey",
                                [](const std::string& db) {
                                  // The column names match and the row looks like one of ours, so
                                  // checking names alone would let this through. Without the
                                  // primary key, one key could have several rows.
                                  runSql(db,
                                         "CREATE TABLE prefs(key TEXT, type TEXT, value);"
                                         "INSERT INTO prefs VALUES('TotalCash', 'int', 5)");
                                }},
                    CorruptCase{"OnlyAnotherProgramsTable",
                                [](const std::string& db) {
                                  runSql(db, "CREATE TABLE scores(name TEXT, points INT)");
                                }},
                    CorruptCase{"OurTableBesideAnother",
                                [](const std::string& db) {
                                  // A well-shaped prefs table is not enough: the second table
                                  // alone is reason to move the file aside.
                                  runSql(db,
                                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type "
                                         "TEXT NOT NULL, value) WITHOUT ROWID;"
                                         "CREATE TABLE scores(name TEXT, points INT)");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePrefs, ASecondCorruptFileDoesNotReplaceTheFirst) {
  TempDir tmp;
  const std::string db = tmp / "prefs.db";
  // Each open below returns a temporary that is destroyed at the end of its statement, so the
  // store is closed before the file is written over. Both opens can fall within the same second,
  // and a name made from the time alone would then be the same for both files.
  writeFile(db, "first garbage");
  EXPECT_TRUE(openSqlitePrefs(tmp.path()).backend);
  writeFile(db, "second garbage");
  fs::remove(db + "-wal");
  fs::remove(db + "-shm");
  EXPECT_TRUE(openSqlitePrefs(tmp.path()).backend);

  // Compared by content, since the names depend on the clock, and sorted because a directory is
  // listed in no fixed order.
  std::vector<std::string> contents;
  for (const auto& e : fs::directory_iterator(tmp.path())) {
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) {
      contents.push_back(readFile(e.path().string()));
    }
  }
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage"}));
}

// ---- A full disk and hand-edited values ----------------------------------------------

TEST(SqlitePrefs, AWriteTheDiskRefusesIsReportedAndNotSeen) {
  TempDir tmp;
  testing_disk::FullDisk disk;
  {
    auto backend = openOrFail(tmp.path());
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->write(keys::kTotalCash, 5).stored);

    disk.fill(true);
    for (const char* key : {keys::kTotalCash, keys::kUnlockLevel}) {  // a change and a new key
      const PrefWriteResult r = backend->write(key, 999);
      EXPECT_FALSE(r.stored) << key;
      // The message is for a person and must name both the file and the key; the cause is kept
      // apart as a short phrase of its own.
      EXPECT_NE(r.message.find(tmp / "prefs.db"), std::string::npos) << r.message;
      EXPECT_NE(r.message.find(fmt::format("could not save \"{}\"", key)), std::string::npos)
          << r.message;
      EXPECT_EQ(r.cause, "the disk is full");
    }
    // The run sees what the next launch will.
    EXPECT_EQ(backend->read(keys::kTotalCash), PrefValue(int32_t{5}));
    EXPECT_EQ(backend->read(keys::kUnlockLevel), std::nullopt);
    EXPECT_EQ(backend->list().size(), 1u);

    disk.fill(false);  // room again: the store goes on saving
    EXPECT_TRUE(backend->write(keys::kUnlockLevel, 3).stored);
  }
  // The reopened file must agree with what the running store reported: the refused 999 is nowhere,
  // and the 3 saved after the disk had room again is there.
  auto again = openOrFail(tmp.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->read(keys::kTotalCash), PrefValue(int32_t{5}));
  EXPECT_EQ(again->read(keys::kUnlockLevel), PrefValue(int32_t{3}));
}

TEST(Prefs, OnlyStoredWritesAreHeardAsWritesTheRestAsFailures) {
  TempDir tmp;
  // Declared before the backend, so it is destroyed after it and the store can still close through
  // it.
  testing_disk::FullDisk disk;
  auto backend = openOrFail(tmp.path());
  ASSERT_TRUE(backend);
  Prefs p(*backend);
  std::vector<std::string> heard, failed;
  p.onWrite = [&](std::string_view key, const PrefValue&) { heard.emplace_back(key); };
  p.onWriteFailed = [&](std::string_view key, const PrefWriteResult& r) {
    EXPECT_FALSE(r.stored);
    failed.emplace_back(key);
  };
  p.SetInt(keys::kTotalCash, 5);
  disk.fill(true);
  p.SetInt(keys::kTotalCash, 505);
  p.SetFloat(keys::kVolume, 0.5f);
  // The refused 505 leaves the old 5 in place, and Volume, which was never stored, still reads as
  // the caller's default.
  EXPECT_EQ(p.GetInt(keys::kTotalCash), 5);
  EXPECT_EQ(p.GetFloat(keys::kVolume, 1.0f), 1.0f);
  EXPECT_EQ(heard, (std::vector<std::string>{"TotalCash"}));
  EXPECT_EQ(failed, (std::vector<std::string>{"TotalCash", "Volume"}));
}

// A store edited by hand can hold text, fractions and numbers too big for the game's types.
// Each is named with its key and value and reads as missing, so the game uses its default;
// nothing is coerced into a value nobody stored.
TEST(SqlitePrefs, StoredValuesTheGameCannotUseAreNamedAndReadAsMissing) {
  TempDir tmp;
  // Lets the store create its own table and then closes it, so the rows added by SQL below go into
  // a file that the next open accepts as ours.
  openOrFail(tmp.path()).reset();  // our store, empty
  struct Case {
    const char* type;
    const char* literal;
    const char* shown;  // empty: the value is usable
  };
  // The numbers sit where a careless conversion would go unnoticed: 4294967301 is 2^32 + 5 and
  // would be cut to 5, -2147483649 is one below the smallest int, and 1e39 is beyond the largest
  // float. SQL's own type does not decide: the whole real 2.0 serves as an int and the integer 1
  // as a float. NULL is unusable for an int, whereas a float row uses it for NaN.
  const Case cases[] = {
      {"int", "'abc'", "'abc'"},
      {"int", "9223372036854775807", "9223372036854775807"},
      {"int", "4294967301", "4294967301"},
      {"int", "-2147483649", "-2147483649"},
      {"int", "1.9", "1.9"},
      {"int", "NULL", "NULL"},
      {"float", "'NaN'", "'NaN'"},
      {"float", "1e39", "1.0e+39"},
      {"float", "x'00'", "a blob of 1 byte"},
      {"int", "-2147483648", ""},
      {"int", "2.0", ""},
      {"float", "1", ""},
      {"float", "0.25", ""},
  };
  std::string sql;
  for (size_t i = 0; i < std::size(cases); ++i)
    sql += fmt::format("INSERT INTO prefs VALUES('k{}', '{}', {});", i, cases[i].type,
                       cases[i].literal);
  runSql(tmp / "prefs.db", sql);

  OpenedPrefs opened = openSqlitePrefs(tmp.path());
  ASSERT_TRUE(opened.backend) << opened.error;
  EXPECT_EQ(opened.warning, "");
  Prefs p(*opened.backend);
  size_t named = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string key = fmt::format("k{}", i);
    SCOPED_TRACE(key + " " + c.literal);
    const bool usable = *c.shown == '\0';
    EXPECT_EQ(opened.backend->read(key).has_value(), usable);
    if (usable) continue;
    // The two branches have different types, so the result is a float; 7 is exact in both.
    EXPECT_EQ(std::string(c.type) == "int" ? p.GetInt(key, 7) : p.GetFloat(key, 7.0f), 7);
    ++named;
    // The quotes and the comma pin down both ends: "k1" cannot match a line about "k10", and 1.9
    // cannot match a longer number.
    const std::string says = fmt::format("\"{}\" holds {},", key, c.shown);
    auto line = std::find_if(opened.unusableValues.begin(), opened.unusableValues.end(),
                             [&](const std::string& l) { return l.find(says) != l.npos; });
    ASSERT_NE(line, opened.unusableValues.end()) << testing::PrintToString(opened.unusableValues);
    EXPECT_NE(line->find("the game uses its default"), std::string::npos) << *line;
  }
  // Nine values are named, k0 to k8. Equal counts mean that none of the four usable ones was
  // reported as well.
  EXPECT_EQ(opened.unusableValues.size(), named);
  EXPECT_EQ(p.GetInt("k9"), -2147483648);
  EXPECT_EQ(p.GetInt("k10"), 2);
  EXPECT_EQ(p.GetFloat("k11", 0.0f), 1.0f);
  EXPECT_EQ(p.GetFloat("k12", 0.0f), 0.25f);
}

// Tests run as root, so permissions cannot make a folder unusable; a file in the way can.
TEST(SqlitePrefs, AFolderThatCannotBeMadeGivesAOneLineError) {
  TempDir tmp;
  writeFile(tmp / "file", "x");
  // The first path needs a folder below a plain file, the second is the plain file itself. Neither
  // attempt may replace or change that file.
  for (const std::string& dir : {tmp / "file/sub", tmp / "file"}) {
    OpenedPrefs opened = openSqlitePrefs(dir);
    EXPECT_FALSE(opened.backend) << dir;
    EXPECT_NE(opened.error.find(dir), std::string::npos) << opened.error;
    EXPECT_EQ(opened.error.find('\n'), std::string::npos);
    EXPECT_EQ(readFile(tmp / "file"), "x");
  }
}

// ---- Data folder ---------------------------------------------------------------------

TEST(DataDir, XdgDataHomeWhenSetElseHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // Copied because setenv may invalidate what getenv returned. Later the two pointers are just
  // compared with null, to tell a variable that was unset from one that was empty.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";

  struct Case {
    const char* xdg;  // null: unset
    const char* expected;
  };
  setenv("HOME", "/home/player", 1);
  // An empty XDG_DATA_HOME counts as unset, so the second and third cases give the same folder
  // under HOME.
  for (const Case& c :
       {Case{"/data", "/data/curbside"}, Case{"", "/home/player/.local/share/curbside"},
        Case{nullptr, "/home/player/.local/share/curbside"}}) {
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(defaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }

  // Puts the environment back for the tests that follow in this process; a variable that was unset
  // is removed again, not left empty.
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace curbside
