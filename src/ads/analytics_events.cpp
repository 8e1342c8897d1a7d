// Analytics start-up and event sending on the ad manager. The dependency check's
// continuation runs on the service's thread: it only stores the status and leaves its log
// lines in the mailbox, which the main loop writes (isShowLogs is read there).
#include <fmt/format.h>

#include <exception>

#include "ads/ad_mailbox.h"
#include "ads/all_ads_settings.h"
#include "engine/engine.h"
#include "services/services.h"

namespace curbside {

void AllAdsSettings::AnalyticsInitilization() {
  auto service = services(engine()).analytics;
  if (!service) return;
  // The service runs its own continuation, so it outlives it: a plain pointer is enough.
  AnalyticsService* svc = service.get();
  service->checkAndFixDependenciesAsync([box = mailbox_, svc](DependencyStatus status) {
    box->dependencyStatus.store(status);
    if (status == DependencyStatus::Available) {
      svc->defaultInstance();
      box->push(AdMailbox::Analytics,
                [](AllAdsSettings& s) { s.showLog("Enabling data collection."); });
      svc->setAnalyticsCollectionEnabled(true);
      return;
    }
    box->push(AdMailbox::Analytics, [name = std::string(dependencyStatusName(status))](
                                        AllAdsSettings& s) {
      if (s.isShowLogs)
        s.engine().log(LogLevel::Error, "Could not resolve all analytics dependencies: " + name);
    });
  });
}

void AllAdsSettings::LogEvent(const std::string& name) {
  try {
    engine().emit("event", name);
    if (auto service = services(engine()).analytics) service->logEvent(name);
    showLog("Logging an Event: " + name);
  } catch (const std::exception& e) {
    showLog(fmt::format("Exception Generated{}", e.what()));
  } catch (...) {
    showLog("Exception Generated");  // nothing escapes, even what carries no text
  }
}

}  // namespace curbside
