#include "services/sim/sim_worker.h"

#include <algorithm>
#include <chrono>

namespace curbside {

namespace {
// The clock has no signal of its own: between tasks the worker looks at it this often.
constexpr auto kClockPoll = std::chrono::milliseconds(2);

bool later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
}  // namespace

SimWorker::SimWorker(Clock clock, Runs runs) : clock_(std::move(clock)), runs_(runs) {}

SimWorker::~SimWorker() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    thread = std::move(thread_);
  }
  wake_.notify_all();
  if (thread.joinable()) thread.join();
}

void SimWorker::at(double due, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back({due, nextSeq_++, std::move(task)});
    std::push_heap(tasks_.begin(), tasks_.end(), later<Task, Task>);
    // The thread starts with the first task: a run that never calls on this service does not
    // pay for starting and stopping one.
    if (runs_ == Runs::OnItsThread && !thread_.joinable() && !stop_)
      thread_ = std::thread([this] { loop(); });
  }
  wake_.notify_all();
}

bool SimWorker::frontDue(double now) const { return !tasks_.empty() && tasks_.front().due <= now; }

void SimWorker::settle() {
  if (runs_ == Runs::OnSettle) return runDue();
  double now = clock_();
  std::unique_lock lock(mutex_);
  if (!running_ && !frontDue(now)) return;
  wake_.notify_all();
  settled_.wait(lock, [&] { return stop_ || (!running_ && !frontDue(now)); });
}

void SimWorker::runDue() {
  const double now = clock_();
  std::unique_lock lock(mutex_);
  // A task may give more tasks; those due by now run in this settle too.
  while (frontDue(now)) {
    std::pop_heap(tasks_.begin(), tasks_.end(), later<Task, Task>);
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    lock.unlock();
    task.run();
    lock.lock();
  }
}

void SimWorker::loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    if (!frontDue(clock_())) {
      wake_.wait_for(lock, kClockPoll);
      continue;
    }
    std::pop_heap(tasks_.begin(), tasks_.end(), later<Task, Task>);
    Task task = std::move(tasks_.back());
    tasks_.pop_back();
    running_ = true;
    lock.unlock();
    task.run();
    lock.lock();
    running_ = false;
    settled_.notify_all();
  }
  settled_.notify_all();
}

}  // namespace curbside
