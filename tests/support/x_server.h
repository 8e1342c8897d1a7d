// A virtual X server for the tests that draw in a real window: Xvfb on a display number it
// picks itself, so suites run at once never share one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace curbside::testing {

class XServer {
 public:
  /// False when no server could be started (Xvfb not installed, or it never answered).
  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::vector<std::string> args{"Xvfb", "-displayfd",  "3",         "-screen",
                                  "0",    "1280x720x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    // The write end becomes the server's fd 3 (the read end may be 3 itself: close it first).
    posix_spawn_file_actions_addclose(&io, fds[0]);
    posix_spawn_file_actions_adddup2(&io, fds[1], 3);
    if (fds[1] != 3) posix_spawn_file_actions_addclose(&io, fds[1]);
    const int failed = posix_spawnp(&pid_, "Xvfb", &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    close(fds[1]);
    if (failed) {  // no Xvfb installed
      close(fds[0]);
      pid_ = -1;
      return false;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      stop();
      return false;
    }
    display_ = ":" + number;
    return true;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    display_.clear();
  }
  /// What DISPLAY names it by, ":N"; empty while it is not running.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace curbside::testing
