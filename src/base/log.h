// The log: plain, warning and error lines. The engine is the sink; the layers below it log
// through these functions without knowing it.
#pragma once

#include <string_view>

namespace curbside {

enum class LogLevel { Info, Warning, Error };

using LogSink = void (*)(LogLevel level, std::string_view text);
/// Where lines go; until a sink is set they are dropped.
void setLogSink(LogSink sink);

/// Write to the current engine's log (a no-op without an engine).
void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

}  // namespace curbside
