// The platform log: plain, warning and error lines.
#pragma once

#include <string_view>

namespace curbside {

enum class LogLevel { Info, Warning, Error };

/// Write to the current engine's log (a no-op without an engine).
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);
/// A write to the data folder that was lost: an error line, and the run's status says so.
void logLostWrite(std::string_view text);

}  // namespace curbside
