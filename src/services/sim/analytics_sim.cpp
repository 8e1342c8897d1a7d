#include "services/sim/analytics_sim.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

namespace curbside {

namespace {

constexpr const char* kEventLogName = "events.log";

std::string logPath(const std::string& dataDir) {
  return (std::filesystem::path(dataDir) / kEventLogName).string();
}

/// Wall-clock UTC with milliseconds: events outlive the run, so the engine clock won't do.
std::string timestamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t secs = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                     static_cast<int>(ms.count()));
}

}  // namespace

AnalyticsSim::AnalyticsSim(SimWorker::Clock clock, std::string dataDir)
    : dataDir_(std::move(dataDir)), worker_(std::move(clock)) {}

void AnalyticsSim::checkAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> continuation) {
  DependencyStatus status;
  double seconds;
  {
    std::lock_guard lock(mutex_);
    status = status_;
    seconds = checkSeconds_;
  }
  worker_.at(worker_.now() + seconds, [continuation = std::move(continuation), status] {
    if (continuation) continuation(status);
  });
}

void AnalyticsSim::setAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collection_ = enabled;
}

void AnalyticsSim::logEvent(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (sendFails_) throw std::runtime_error("analytics: could not send event " + name);
  std::string line = timestamp() + " " + name;
  if (!dataDir_.empty()) {
    // Appended and flushed one by one, so a crash right after loses nothing handed over.
    std::ofstream out(logPath(dataDir_), std::ios::app);
    out << line << '\n';
    out.flush();
    if (!out) throw std::runtime_error("analytics: cannot write " + logPath(dataDir_));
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

std::vector<std::string> readEventLog(const std::string& dataDir) {
  std::vector<std::string> lines;
  std::ifstream in(logPath(dataDir));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

int printEvents(const std::string& dataDir) {
  std::string path = logPath(dataDir);
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::ifstream(path)) {
    std::cerr << "cannot read " << path << '\n';
    return 1;
  }
  for (const auto& line : readEventLog(dataDir)) std::cout << line << '\n';
  return 0;
}

}  // namespace curbside
