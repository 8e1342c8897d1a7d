// The simulated analytics service: the dependency check completes on its own thread 0.1 s
// (engine real clock) after it is started, with a settable status; every event handed to it
// is kept with its time, appended to events.log in the data folder when there is one (in
// memory otherwise), so nothing is lost across a restart. Sending can be set to fail.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/analytics.h"
#include "services/sim/sim_worker.h"

namespace curbside {

class AnalyticsSim final : public AnalyticsService {
 public:
  /// `dataDir` empty keeps the events in memory only.
  AnalyticsSim(SimWorker::Clock clock, std::string dataDir);

  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  const AnalyticsApp& defaultInstance() override { return app_; }
  void setAnalyticsCollectionEnabled(bool enabled) override;
  /// Throws std::runtime_error while sending is set to fail.
  void logEvent(const std::string& name) override;
  void settle() override { worker_.settle(); }

  // Behaviour (tests, the runner's `analytics ...`).
  void setDependencyStatus(DependencyStatus status);
  void setSendFails(bool fails);
  void setCheckSeconds(double seconds);

  bool collectionEnabled() const;
  /// Events of this run, oldest first, as "TIME NAME" lines.
  std::vector<std::string> events() const;

 private:
  const std::string dataDir_;
  const AnalyticsApp app_{"[DEFAULT]"};
  mutable std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool sendFails_ = false;
  double checkSeconds_ = 0.1;
  bool collection_ = false;
  std::vector<std::string> events_;
  SimWorker worker_;  // last: stops before the state its tasks touch goes
};

/// The events kept in `dataDir`/events.log, oldest first, as "TIME NAME" lines; empty when
/// there is no log.
std::vector<std::string> readEventLog(const std::string& dataDir);
/// `curbside events`: prints the kept events one a line on standard output; returns the exit
/// status (0, or 1 when the log exists but cannot be read).
int printEvents(const std::string& dataDir);

}  // namespace curbside
