// The simulated analytics service: the dependency check completes on its own thread 0.1 s
// (engine real clock) after it is started, with a settable status; every event handed to it
// is kept with its time, appended to events.log in the data folder when there is one (in
// memory otherwise), so nothing is lost across a restart. Sending can be set to fail. An
// event that cannot be kept in the log is reported as a lost write, and the send fails.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics.h"
#include "services/sim/event_log.h"
#include "services/sim/sim_runs.h"
#include "services/sim/sim_worker.h"

namespace curbside {

class AnalyticsSim final : public AnalyticsService {
 public:
  /// `dataDir` empty keeps the events in memory only; `runs`: where its timed tasks run.
  AnalyticsSim(SimWorker::Clock clock, std::string dataDir, SimWorker::Runs runs = kSimTasksRun);

  void checkAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  const AnalyticsApp& defaultInstance() override { return app_; }
  void setAnalyticsCollectionEnabled(bool enabled) override;
  /// Throws std::runtime_error while sending is set to fail, or when the log cannot keep it.
  /// An event the log cannot keep goes to `onLostEvent` first (an error line without one).
  void logEvent(const std::string& name) override;
  void settle() override { worker_.settle(); }

  // Behaviour (tests, the runner's `analytics ...`).
  void setDependencyStatus(DependencyStatus status);
  void setSendFails(bool fails);
  void setCheckSeconds(double seconds);

  /// Told, on the caller's thread, of each event the log could not keep, as one line.
  std::function<void(std::string_view line)> onLostEvent;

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

}  // namespace curbside
