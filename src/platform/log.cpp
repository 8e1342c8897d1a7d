/*
 * Passes each line to whichever engine is current at the moment of the call, so nothing is
 * buffered and text logged before an engine exists is lost.
 */
#include "platform/log.h"

#include "platform/engine.h"

namespace curbside {

void logInfo(std::string_view text) {
  if (auto* e = Engine::currentOrNull()) e->log(LogLevel::Info, text);
}
void logWarning(std::string_view text) {
  if (auto* e = Engine::currentOrNull()) e->log(LogLevel::Warning, text);
}
void logError(std::string_view text) {
  if (auto* e = Engine::currentOrNull()) e->log(LogLevel::Error, text);
}
void logLostWrite(std::string_view text) {
  if (auto* e = Engine::currentOrNull()) e->reportLostWrite(text);
}

}  // namespace curbside
