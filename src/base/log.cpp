#include "base/log.h"

#include <atomic>

namespace curbside {

namespace {
// Read from the services' threads as well as the game's.
std::atomic<LogSink> gSink{nullptr};

void write(LogLevel level, std::string_view text) {
  if (LogSink sink = gSink.load()) sink(level, text);
}
}  // namespace

void setLogSink(LogSink sink) { gSink.store(sink); }

void logInfo(std::string_view text) { write(LogLevel::Info, text); }
void logWarning(std::string_view text) { write(LogLevel::Warning, text); }
void logError(std::string_view text) { write(LogLevel::Error, text); }

}  // namespace curbside
