// events.log in the data folder: the analytics events the simulated service kept, one
// "TIME NAME" line each. A line is in the file whole or not at all: a write the disk cut
// short is taken back, and a line torn by a crash is cut off before the next one is added.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace curbside {

/// `dataDir`/events.log.
std::string eventLogPath(const std::string& dataDir);

/// Appends `line` and a newline to the log of `dataDir`. Returns empty when the line was
/// kept, else why it was not ("No space left on device"); the file then holds what it held
/// before. The log is opened for each line: events are few, and a log replaced or removed
/// meanwhile is seen at once.
std::string appendEventLine(const std::string& dataDir, std::string_view line);

/// The events kept in `dataDir`/events.log, oldest first, as "TIME NAME" lines; empty when
/// there is no log or it is not a file. A torn last line is not an event and is left out.
std::vector<std::string> readEventLog(const std::string& dataDir);
/// `curbside events`: prints the kept events one a line on standard output; returns the exit
/// status (0; 1 when the log exists but cannot be read; 2 when the data folder is not a
/// folder).
int printEvents(const std::string& dataDir);

}  // namespace curbside
