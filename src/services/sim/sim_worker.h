// A thread (started with its first task) that runs tasks once the engine's real clock has
// passed their due time: the simulated ad networks and analytics service deliver their
// notifications from one each. Because the due times are read on that clock (simulated
// frames under the headless runner) and the main loop can wait for every task due so far, a
// script gives the same trace on every run, however the threads are scheduled.
//
// Without a thread (a build without threads, or asked for), the tasks due run on the caller
// of settle() instead, in the same order: the main loop settles every frame, so they run at
// the same frames and give the same trace.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/threads.h"

namespace curbside {

class SimWorker {
 public:
  /// Seconds of the engine's real clock; read from the worker thread.
  using Clock = std::function<double()>;

  enum class Runs { OnItsThread, OnSettle };

  explicit SimWorker(Clock clock, Runs runs = kOwnThreads ? Runs::OnItsThread : Runs::OnSettle);
  /// Stops the thread; tasks still waiting are dropped.
  ~SimWorker();
  SimWorker(const SimWorker&) = delete;
  SimWorker& operator=(const SimWorker&) = delete;

  double now() const { return clock_(); }
  /// Runs `task` on the worker once the clock reads `due` seconds or more; tasks due at the
  /// same time run in the order they were given.
  void at(double due, std::function<void()> task);
  /// Blocks until every task due by now, and every task those schedule due by now, has run.
  void settle();

 private:
  struct Task {
    double due;
    uint64_t seq;
    std::function<void()> run;
  };
  bool frontDue(double now) const;
  void loop();
  void runDue();

  Clock clock_;
  Runs runs_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;     // a new task, a settle or a stop
  std::condition_variable settled_;  // a task finished
  std::vector<Task> tasks_;          // a heap, earliest first
  uint64_t nextSeq_ = 0;
  bool running_ = false;  // a task is being run outside the lock
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace curbside
