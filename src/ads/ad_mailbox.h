// Where the networks' and analytics' notifications wait, from whatever thread they come,
// until the ad manager's frame queues them onto the main loop. It outlives the manager while
// a network still holds a callback, so a late notification lands here and is dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "services/ad_networks.h"
#include "services/analytics.h"

namespace curbside {

class AllAdsSettings;

struct AdMailbox {
  using Handler = std::function<void(AllAdsSettings&)>;
  /// Who sent a notification. Each sender's own order is kept; across senders the order is
  /// fixed, so two threads racing within one frame cannot reorder the trace.
  enum Sender { Display, Video, Analytics, kSenders };

  /// Safe from any thread.
  void push(Sender from, Handler h) {
    std::lock_guard lock(mutex);
    waiting[from].push_back(std::move(h));
  }
  /// Everything waiting: the display network's, then the video network's, then analytics'.
  std::vector<Handler> take() {
    std::lock_guard lock(mutex);
    std::vector<Handler> out;
    for (auto& queue : waiting) {
      for (auto& h : queue) out.push_back(std::move(h));
      queue.clear();
    }
    return out;
  }

  /// Stored by the analytics check's continuation, read on the main loop.
  std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

 private:
  std::mutex mutex;
  std::vector<Handler> waiting[kSenders];
};

/// The video network's listener for the ad manager: it leaves each notification in `box`.
std::shared_ptr<VideoAdListener> makeVideoListener(std::shared_ptr<AdMailbox> box);

}  // namespace curbside
