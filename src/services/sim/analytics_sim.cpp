/*
 * Simulates the analytics service with one mutex over its settings and events and a worker that
 * runs the dependency check's continuation later. An event is first written to the log, if there
 * is a data folder, and joins the in-memory list only after that write succeeds. A failed send or
 * write reaches the caller as an exception, so events() lists just what was accepted.
 */
#include "services/sim/analytics_sim.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "base/log.h"

namespace curbside {

namespace {

/// Wall-clock UTC with milliseconds: events outlive the run, so the engine clock won't do.
std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  // The remainder keeps the part below one second: 1700000000123 ms gives 123, printed as ".123".
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 print as "2024-01".
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                     static_cast<int>(ms.count()));
}

}  // namespace

AnalyticsSim::AnalyticsSim(SimWorker::Clock clock, std::string dataDir, SimWorker::Runs runs)
    : dataDir_(std::move(dataDir)), worker_(std::move(clock), runs) {}

void AnalyticsSim::checkAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
  DependencyStatus status;
  double seconds;
  {
    std::lock_guard lock(mutex_);
    status = status_;
    seconds = checkSeconds_;
  }
  // The status was copied when the check began, so a later setDependencyStatus affects the next
  // check and not this one. The mutex is already released, and the continuation may call the
  // locking methods.
  worker_.at(worker_.now() + seconds, [continuation = std::move(continuation), status] {
    if (continuation) continuation(status);
  });
}

void AnalyticsSim::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collection_ = enabled;
}

void AnalyticsSim::logEvent(const std::string& name) {
  // Held through the file write, so lines from several threads keep the same order in the log and
  // in events_.
  std::lock_guard lock(mutex_);
  if (sendFails_) throw std::runtime_error("analytics: could not send event " + name);
  std::string line = timestamp() + " " + name;
  if (!dataDir_.empty()) {
    // Kept line by line, so a crash right after loses nothing handed over; an event that
    // could not be kept is a lost write, never a silent one.
    if (const std::string why = appendEventLine(dataDir_, line); !why.empty()) {
      const std::string lost = fmt::format("analytics: could not keep event {} in {}: {}", name,
                                           eventLogPath(dataDir_), why);
      // The handler runs with the mutex held, so it must not call back into a method here that
      // locks it.
      if (onLostEvent) {
        onLostEvent(lost);
      } else {
        logError(lost);
      }
      // Leaves before the push below, so an event the log lacks is not listed in memory either.
      throw std::runtime_error("analytics: cannot write " + eventLogPath(dataDir_));
    }
  }
  events_.push_back(std::move(line));
}

void AnalyticsSim::setDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void AnalyticsSim::setSendFails(bool fails) {
  std::lock_guard lock(mutex_);
  sendFails_ = fails;
}

void AnalyticsSim::setCheckSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  checkSeconds_ = seconds;
}

bool AnalyticsSim::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

std::vector<std::string> AnalyticsSim::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace curbside
