// Crashes: the game is killed (SIGKILL) at random moments while it writes its store, and
// every time the store still opens, holds every write the game had reported, and the game
// starts again normally.
//
// The killed game is a seeded monkey run; the same seed played with the store in memory is
// the reference: the killed run's reported writes are a prefix of the reference's, and the
// store holds exactly the reported ones, or those and the one write in flight at the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kEvents = 600;
constexpr int kKills = 20;
constexpr const char* kPrefMark = "] pref: ";

using Store = std::map<std::string, std::string>;
using Writes = std::vector<std::pair<std::string, std::string>>;

std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The "KEY=VALUE" of a trace line's store write, if it is one.
bool parseWrite(const std::string& line, std::pair<std::string, std::string>& out) {
  const size_t at = line.find(kPrefMark);
  if (at == std::string::npos || line.compare(0, 1, "[") != 0) return false;
  const std::string kv = line.substr(at + std::strlen(kPrefMark));
  const size_t eq = kv.rfind('=');
  if (eq == std::string::npos) return false;
  out = {kv.substr(0, eq), kv.substr(eq + 1)};
  return true;
}

Store after(const Writes& writes, size_t n) {
  Store s;
  for (size_t i = 0; i < n && i < writes.size(); ++i) s[writes[i].first] = writes[i].second;
  return s;
}

std::string show(const Store& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + v + "\n";
  return out;
}

class Crash : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process: two builds' suites may run at once.
    dir_ = fs::path(::testing::TempDir()) / ("crash_test_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Exec {
    int status = -1;
    std::string out, err;
  };
  Exec curbside(const std::string& args) {
    const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
    const std::string cmd =
        std::string(CURBSIDE_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(cmd.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
  }

  /// Every store write of a whole run of `seed`, in order, with the store in memory.
  Writes reference(int seed) {
    Exec e = curbside("monkey --trace --seed " + std::to_string(seed) + " --events " +
                      std::to_string(kEvents));
    EXPECT_EQ(e.status, 0) << e.err;
    Writes w;
    std::istringstream lines(e.out);
    std::pair<std::string, std::string> kv;
    for (std::string line; std::getline(lines, line);)
      if (parseWrite(line, kv)) w.push_back(kv);
    return w;
  }

  /// Runs the monkey of `seed` on `data` and kills it once it has reported `killAfter`
  /// writes and `extraMicros` more have passed. Returns the writes it reported.
  Writes runAndKill(int seed, const fs::path& data, size_t killAfter, int extraMicros,
                    bool& killed) {
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    const std::string seedText = std::to_string(seed), events = std::to_string(kEvents);
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(pipeFds[1], STDOUT_FILENO);
      close(pipeFds[0]);
      close(pipeFds[1]);
      execl(CURBSIDE_BINARY, CURBSIDE_BINARY, "monkey", "--trace", "--seed", seedText.c_str(),
            "--events", events.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeFds[1]);
    Writes reported;
    std::string pending;
    char buf[65536];
    killed = false;
    std::pair<std::string, std::string> kv;
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
      pending.append(buf, static_cast<size_t>(n));
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
        if (parseWrite(pending.substr(0, nl), kv)) reported.push_back(kv);
        pending.erase(0, nl + 1);
      }
      if (!killed && reported.size() >= killAfter) {
        usleep(static_cast<useconds_t>(extraMicros));
        kill(pid, SIGKILL);
        killed = true;
      }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A run that ended before the kill must have ended well.
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    return reported;
  }

  fs::path dir_;
};

TEST_F(Crash, EveryReportedWriteSurvivesAKillAndTheGameStartsAgain) {
  std::map<int, Writes> references;
  for (int seed = 1; seed <= 4; ++seed) {
    references[seed] = reference(seed);
    ASSERT_GT(references[seed].size(), 50u) << "seed " << seed << " writes too little to test";
  }
  const fs::path script = dir_ / "start.run";
  std::ofstream(script) << "launch\nwait 1\nexpect scene Startup\n";

  std::mt19937 rng(2024);
  int killedMidRun = 0;
  for (int k = 0; k < kKills; ++k) {
    const int seed = 1 + k % 4;
    const Writes& ref = references[seed];
    const size_t killAfter = rng() % ref.size();
    const int extraMicros = static_cast<int>(rng() % 3000);
    const fs::path data = dir_ / ("data" + std::to_string(k));
    SCOPED_TRACE("kill " + std::to_string(k) + ": seed " + std::to_string(seed) + " after " +
                 std::to_string(killAfter) + " writes + " + std::to_string(extraMicros) + " us");

    bool killed = false;
    const Writes reported = runAndKill(seed, data, killAfter, extraMicros, killed);
    killedMidRun += killed;
    ASSERT_LE(reported.size(), ref.size());
    for (size_t i = 0; i < reported.size(); ++i)
      ASSERT_EQ(reported[i], ref[i]) << "write " << i << " differs from the seed's own run";

    Exec list = curbside("prefs list --data-dir " + data.string());
    ASSERT_EQ(list.status, 0) << "stderr: " << list.err << "stdout: " << list.out;
    EXPECT_EQ(list.err, "") << "the store did not open cleanly";
    const std::string held = list.out;
    const std::string reportedOnly = show(after(ref, reported.size()));
    const std::string withInFlight = show(after(ref, reported.size() + 1));
    EXPECT_TRUE(held == reportedOnly || held == withInFlight)
        << "store after the kill:\n"
        << held << "reported before the kill:\n"
        << reportedOnly;

    Exec again = curbside("run " + script.string() + " --data-dir " + data.string());
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(again.out.find("] error: "), std::string::npos) << again.out;
  }
  EXPECT_GT(killedMidRun, kKills / 2) << "most runs should be killed before they end";
}

}  // namespace
