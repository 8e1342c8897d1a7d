// Where a simulated service runs its timed tasks unless asked otherwise: on a thread of its
// own where the build has threads, else on the main loop's settle (SimWorker).
#pragma once

#include "base/threads.h"
#include "services/sim/sim_worker.h"

namespace curbside {

inline constexpr SimWorker::Runs kSimTasksRun =
    kOwnThreads ? SimWorker::Runs::OnItsThread : SimWorker::Runs::OnSettle;

}  // namespace curbside
