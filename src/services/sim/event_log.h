// events.log in the data folder: the analytics events the simulated service kept, one
// "TIME NAME" line each. A line is in the file whole or not at all: a write the disk cut
// short is taken back, and a line torn by a crash is cut off when the log is next opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace curbside {

class EventLog {
 public:
  /// The log of `dataDir`; opened at the first append.
  explicit EventLog(const std::string& dataDir);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  /// Appends `line` and a newline. Returns empty when the line was kept, else why it was
  /// not ("No space left on device"); the file then holds what it held before.
  std::string append(std::string_view line);
  const std::string& path() const { return path_; }

 private:
  std::string open();

  std::string path_;
  int fd_ = -1;
};

/// The events kept in `dataDir`/events.log, oldest first, as "TIME NAME" lines; empty when
/// there is no log or it is not a file. A torn last line is not an event and is left out.
std::vector<std::string> readEventLog(const std::string& dataDir);
/// `curbside events`: prints the kept events one a line on standard output; returns the exit
/// status (0; 1 when the log exists but cannot be read; 2 when the data folder is not a
/// folder).
int printEvents(const std::string& dataDir);

}  // namespace curbside
