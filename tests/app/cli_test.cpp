// The `curbside` executable: exit statuses, determinism, the prefs subcommand, data folders.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

// Drives the built executable from outside, as a user would, and checks exit status, both output
// streams and what is kept in a data folder. Each test has a folder of its own, where scripts and
// captured output go; a test that needs state to last from one command to the next passes the same
// --data-dir to each. Commands normally go through the shell. The thread count test spawns the
// executable directly instead, and environ is declared for that call.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A status of -1 means that the command did not exit normally.
struct Exec {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps two suites run at once on one machine out of each other's files.
    dir_ = fs::path(::testing::TempDir()) /
           ("cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file of the same name. The stream closes within the statement, so the text is
  // complete before a command reads it.
  fs::path write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    std::ofstream(p) << text;
    return p;
  }

  // The arguments are pasted into a shell command as they are, so the shell splits them at spaces.
  // Each call overwrites the two capture files, which is why their text is copied into the result.
  Exec curbside(const std::string& args) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string cmd =
        std::string(CURBSIDE_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
    Exec e;
    const int raw = std::system(cmd.c_str());
    e.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    e.out = slurp(out);
    e.err = slurp(err);
    return e;
  }

  // The script is always s.run, so a second run in one test replaces the first one's script.
  Exec run(const std::string& script, const std::string& flags = "") {
    return curbside("run " + write("s.run", script).string() + " " + flags);
  }

  fs::path dir_;
};

TEST_F(Cli, RunExitsZeroOneOrTwo) {
  Exec ok = run("set privacy 1\nlaunch\nexpect scene Startup\nexpect pref privacy == 1\n");
  EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
  EXPECT_THAT(ok.out, HasSubstr("[000.000] scene: Startup\n"));

  Exec failed = run("launch\nexpect pref privacy == 1\nset After 2\n");
  EXPECT_EQ(failed.status, 1);
  EXPECT_THAT(failed.out, HasSubstr("expect: FAIL line 2: expected pref privacy == 1"));
  EXPECT_THAT(failed.out, HasSubstr("pref: After=2"));

  // Status 2 is for a script that cannot be carried out, as opposed to one whose expectations
  // fail.
  Exec error = run("launch\nwait 1\nbounce\n");
  EXPECT_EQ(error.status, 2);
  EXPECT_EQ(error.err, "script:3: unknown command 'bounce'\n");
}

TEST_F(Cli, SameScriptSameTrace) {
  const std::string script = "set Volume 0.5\nlaunch\nwait 2.5\nrestart\nframes 7\n";
  Exec first = run(script), second = run(script);
  EXPECT_EQ(first.status, 0);
  // Without this, two empty outputs would count as equal.
  EXPECT_FALSE(first.out.empty());
  EXPECT_EQ(first.out, second.out);
}

TEST_F(Cli, PrefsRoundTripOverTheSavedStore) {
  const std::string data = "--data-dir " + (dir_ / "data").string();
  EXPECT_EQ(curbside("prefs set TotalCash 1500 " + data).status, 0);
  EXPECT_EQ(curbside("prefs set Volume 0.5 " + data).status, 0);
  EXPECT_EQ(curbside("prefs get TotalCash " + data).out, "1500\n");
  EXPECT_EQ(curbside("prefs list " + data).out, "TotalCash=1500\nVolume=0.5\n");
  Exec missing = curbside("prefs get UnlockLevel " + data);
  // A key that is not there gives 1 with nothing printed, while a value that does not fit its key
  // gives 2.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(curbside("prefs set Volume loud " + data).status, 2);
  // A new key of the game's is written with the game's type, whatever the digits look like.
  EXPECT_EQ(curbside("prefs set sfx 0 " + data).status, 0);
  EXPECT_EQ(curbside("prefs get sfx " + data).out, "0.0\n");
  // 3.0 is whole, so it is accepted for an integer key and stored as 3; the 2.5 below would lose
  // its fraction and is refused.
  EXPECT_EQ(curbside("prefs set UnlockLevel 3.0 " + data).status, 0);
  EXPECT_EQ(curbside("prefs get UnlockLevel " + data).out, "3\n");
  EXPECT_EQ(curbside("prefs set CurrentLevel 2.5 " + data).status, 2);

  // The runner sees and keeps the same store.
  Exec r = run("expect pref TotalCash == 1500\nset SelectedCar 2\n", data);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(curbside("prefs get SelectedCar " + data).out, "2\n");
}

TEST_F(Cli, UnusableDataFolderIsOneLineAndExitTwo) {
  const fs::path blocked = write("plain-file", "") / "data";  // under a file: cannot be made
  for (const std::string& cmd :
       {"run " + write("s.run", "launch\n").string() + " --data-dir " + blocked.string(),
        "prefs list --data-dir " + blocked.string()}) {
    Exec e = curbside(cmd);
    EXPECT_EQ(e.status, 2) << cmd;
    EXPECT_THAT(e.err, HasSubstr(blocked.string()));
    EXPECT_EQ(std::count(e.err.begin(), e.err.end(), '\n'), 1) << e.err;
  }
}

TEST_F(Cli, CorruptStoreIsReportedAndReplaced) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  // A page of x has no SQLite header, so it cannot be opened as a database.
  std::ofstream(data / "prefs.db") << std::string(4096, 'x');
  Exec r = run("set Coins 3\nexpect pref Coins == 3\n", "--data-dir " + data.string());
  // The run goes on with a store that works: the script sets Coins and reads it back. The damage
  // shows only as the first line of the trace.
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("[000.000] error: "));
}

TEST_F(Cli, HandEditedValuesAreNamedAndReadAsMissing) {
  const fs::path data = dir_ / "data";
  ASSERT_EQ(curbside("prefs set TotalCash 5 --data-dir " + data.string()).status, 0);
  // Edits the table through SQLite itself, because the prefs command refuses a value that is not a
  // number.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE prefs SET value = 'abc' WHERE key = 'TotalCash'", nullptr, nullptr,
               nullptr);
  // Closed before the executable opens the same file.
  sqlite3_close(db);
  const std::string warning =
      "warn: store: \"TotalCash\" holds 'abc', which is not a number; the game uses its "
      "default\n";

  Exec r = run("launch\n", "--data-dir " + data.string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, ::testing::StartsWith("[000.000] " + warning));
  // The same warning goes to stderr here, without the time stamp it has in a trace, and the status
  // is the one for a missing key.
  Exec get = curbside("prefs get TotalCash --data-dir " + data.string());
  EXPECT_EQ(get.status, 1);
  EXPECT_EQ(get.err, warning);
}

TEST_F(Cli, EventsListsTheWholeLinesKeptAndRefusesAFolderThatIsNot) {
  const fs::path data = dir_ / "data";
  // The folder has not been made yet, which counts as no events and not as an error.
  Exec none = curbside("events --data-dir " + data.string());
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.out, "");

  fs::create_directories(data);
  // The last line has no newline, like a write cut short, and must be left out of the listing.
  std::ofstream(data / "events.log") << "T1 CurrentCar1\nT2 LevelFailed1\nT3 Level";
  Exec kept = curbside("events --data-dir " + data.string());
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.out, "T1 CurrentCar1\nT2 LevelFailed1\n");

  const fs::path file = write("plain-file", "");
  Exec notAFolder = curbside("events --data-dir " + file.string());
  EXPECT_EQ(notAFolder.status, 2);
  EXPECT_THAT(notAFolder.err, HasSubstr(file.string()));

  fs::remove(data / "events.log");
  // A folder in the place of the log cannot be read as one. The data folder itself is usable, so
  // the status is 1 and not 2.
  fs::create_directory(data / "events.log");
  EXPECT_EQ(curbside("events --data-dir " + data.string()).status, 1);
}

TEST_F(Cli, HeadlessPlayPrintsTheTrace) {
  const std::string data = " --data-dir " + (dir_ / "data").string();
  Exec e = curbside("play --headless --after 0.5" + data);
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_THAT(e.out, HasSubstr("[000.000] scene: Startup"));
  EXPECT_EQ(curbside("play --headless --scene Nowhere --after 1" + data).status, 2);
}

TEST_F(Cli, NumberFlagsOutOfRangeAreErrorsBeforeAnythingRuns) {
  const std::string data = " --data-dir " + (dir_ / "data").string();
  const std::string script = write("s.run", "wait 1\n").string();
  // The list includes nan, which many number parsers accept but which lies in no range.
  const std::vector<std::string> runs = {
      "play --headless --after 1e12", "play --headless --after nan",
      "play --headless --after -1",   "play --headless --after 0.1 --memory 0",
      "run " + script + " --fps 0",   "run " + script + " --fps 100000"};
  for (const std::string& flags : runs) {
    Exec e = curbside(flags + data);
    EXPECT_EQ(e.status, 2) << flags;
    EXPECT_THAT(e.err, HasSubstr("is not a number in")) << flags;
    // Empty output shows that the flags are checked before the first scene is loaded, since
    // loading it would write a trace line.
    EXPECT_EQ(e.out, "") << flags;
  }
}

TEST_F(Cli, AWindowSizeIsWidthByHeightInRangeOrAnErrorBeforeAnythingRuns) {
  const std::string data = " --data-dir " + (dir_ / "data").string();
  // Some of these have the wrong shape, such as a trailing or a capital X; 100x720 and 1280x8000
  // are well formed but out of range.
  for (const char* size :
       {"720x1280x", "720", "x1280", "100x720", "1280x8000", "wide", "1280X720"}) {
    Exec e = curbside(std::string("play --headless --after 0.1 --window ") + size + data);
    EXPECT_EQ(e.status, 2) << size;
    EXPECT_THAT(e.err, HasSubstr("is not WIDTHxHEIGHT")) << size;
    EXPECT_EQ(e.out, "") << size;
  }
  EXPECT_EQ(curbside("play --headless --after 0.1 --window 720x1280" + data).status, 0);
}

TEST_F(Cli, RunRefusesAFolderAndAScriptTooLargeWithoutReadingItWhole) {
  fs::create_directories(dir_ / "folder.run");
  Exec folder = curbside("run " + (dir_ / "folder.run").string());
  EXPECT_EQ(folder.status, 2);
  EXPECT_THAT(folder.err, HasSubstr("it is a folder"));

  // A pipe that goes on far past the limit (as /dev/zero would, for ever), and a file one
  // byte over it. The runner stops reading at the limit and the writer is cut off.
  const fs::path pipe = dir_ / "endless.run";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The writer goes to the background because opening a pipe waits for the other end, and the
  // reader starts only afterwards. It offers 67108864 bytes, 64 times the limit.
  ASSERT_EQ(
      std::system(("(yes '' | head -c 67108864 > " + pipe.string() + ") 2>/dev/null &").c_str()),
      0);
  Exec endless = curbside("run " + pipe.string());
  EXPECT_EQ(endless.status, 2);
  EXPECT_THAT(endless.err, HasSubstr("larger than 1048576 bytes"));
  // 1048576 newlines and one more make 1048577 bytes, the smallest size refused.
  Exec large = run(std::string(size_t{1} << 20, '\n') + "\n");
  EXPECT_EQ(large.status, 2);
  EXPECT_THAT(large.err, HasSubstr("larger than 1048576 bytes"));
  // "wait 1" with its newline is 7 bytes, so this script is exactly 1048576 bytes long and must
  // still run.
  EXPECT_EQ(run(std::string((size_t{1} << 20) - 7, '\n') + "wait 1\n").status, 0);
}

#if !defined(__SANITIZE_THREAD__)  // that sanitizer keeps a thread of its own
// The runner settles the simulated services each frame on its own thread: a run (here ten
// minutes of game time, the ad networks initialising and loading) starts no other.
TEST_F(Cli, RunStartsNoThreadOfItsOwn) {
  // Both strings are kept in variables because argv only points into them.
  const std::string binary = CURBSIDE_BINARY, script = write("s.run", "launch\nwait 600\n");
  const char* argv[] = {binary.c_str(), "run", script.c_str(), nullptr};
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  // Sends the trace to /dev/null, as nobody reads it here.
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // Spawned without a shell, so that pid is the executable itself and its threads are the ones
  // counted.
  ASSERT_EQ(posix_spawn(&pid, argv[0], &io, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&io);
  // Linux keeps one entry in this folder for each thread of the process.
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  int most = 0, status = 0;
  // WNOHANG makes waitpid return 0 while the child runs, so the loop keeps sampling until it ends.
  // The pid cannot pass to another process before this call has collected the child.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    // The child may end in the middle of a listing. The overloads taking an error code then end
    // the count, where the others would throw.
    std::error_code ec;
    int now = 0;
    for (auto it = fs::directory_iterator(tasks, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      ++now;
    most = std::max(most, now);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_LE(most, 1);  // 0 when it was gone before the first look
}
#endif

// Each subcommand gets its options only when it is named first: its help must still show
// them, and the top-level help must still list every subcommand.
TEST_F(Cli, EachSubcommandKeepsItsOptions) {
  const std::pair<const char*, const char*> commands[] = {
      {"play", "--headless"},   {"run", "--fps"},
      {"prefs", "list"},        {"prefs set", "VALUE"},
      {"events", "--data-dir"}, {"monkey", "--seed"},
      {"autopilot", "--car"},   {"check-content", "Exit status"},
  };
  Exec top = curbside("--help");
  EXPECT_EQ(top.status, 0);
  for (const auto& [command, option] : commands) {
    SCOPED_TRACE(command);
    // The top-level help lists only first words, so "prefs set" is looked up as "prefs". For a
    // single word find gives npos and substr keeps all of it.
    EXPECT_THAT(top.out, HasSubstr(std::string(command).substr(0, std::string(command).find(' '))));
    Exec help = curbside(std::string(command) + " --help");
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_THAT(help.out, HasSubstr(option));
  }
  Exec wrong = curbside("run");
  EXPECT_EQ(wrong.status, 2);
  EXPECT_THAT(wrong.err, HasSubstr("SCRIPT is required"));
}

}  // namespace
