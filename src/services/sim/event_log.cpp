#include "services/sim/event_log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace curbside {

namespace {

namespace fs = std::filesystem;

constexpr const char* kEventLogName = "events.log";

std::string logPath(const std::string& dataDir) {
  return (fs::path(dataDir) / kEventLogName).string();
}

std::string lastError() { return std::strerror(errno); }

// Where the last whole line ends: just past the last newline of the file's `size` bytes.
off_t endOfLastLine(int fd, off_t size) {
  char chunk[4096];
  for (off_t end = size; end > 0;) {
    const off_t start = end > off_t(sizeof chunk) ? end - off_t(sizeof chunk) : 0;
    const ssize_t got = pread(fd, chunk, static_cast<size_t>(end - start), start);
    if (got <= 0) return size;  // unreadable: leave the file as it is
    for (ssize_t i = got; i > 0; --i)
      if (chunk[i - 1] == '\n') return start + i;
    end = start;
  }
  return 0;
}

}  // namespace

EventLog::EventLog(const std::string& dataDir) : path_(logPath(dataDir)) {}

EventLog::~EventLog() {
  if (fd_ >= 0) close(fd_);
}

std::string EventLog::open() {
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return lastError();
  struct stat st {};
  if (fstat(fd_, &st) != 0) {
    const std::string why = lastError();
    close(fd_);
    fd_ = -1;
    return why;
  }
  if (!S_ISREG(st.st_mode)) return {};  // a device (/dev/null) has no tail to cut
  // A crash or a full disk mid-line left a torn tail: the next event must not be glued on.
  const off_t whole = endOfLastLine(fd_, st.st_size);
  if (whole < st.st_size && ftruncate(fd_, whole) != 0) {
    const std::string why = lastError();
    close(fd_);
    fd_ = -1;
    return fmt::format("cannot cut its torn last line: {}", why);
  }
  return {};
}

std::string EventLog::append(std::string_view line) {
  if (fd_ < 0)
    if (std::string why = open(); !why.empty()) return why;
  struct stat st {};
  if (fstat(fd_, &st) != 0) return lastError();
  std::string text(line);
  text += '\n';
  // One write a line, so appends never interleave; a full disk may take only part of it.
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd_, text.data() + done, text.size() - done);
    if (wrote > 0) {
      done += static_cast<size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    const std::string why = wrote < 0 ? lastError() : "nothing was written";
    if (done > 0 && ftruncate(fd_, st.st_size) != 0)
      return fmt::format("{}, and the part written cannot be taken back: {}", why, lastError());
    return why;
  }
  return {};
}

std::vector<std::string> readEventLog(const std::string& dataDir) {
  std::vector<std::string> lines;
  const std::string path = logPath(dataDir);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return lines;  // a device could be read forever
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (in.eof()) break;  // no newline: a torn line, not an event
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

int printEvents(const std::string& dataDir) {
  std::error_code ec;
  if (fs::exists(dataDir, ec) && !fs::is_directory(dataDir, ec)) {
    std::cerr << fmt::format("cannot read events: data folder {} is not a folder\n", dataDir);
    return 2;
  }
  const std::string path = logPath(dataDir);
  if (fs::exists(path, ec) && (!fs::is_regular_file(path, ec) || !std::ifstream(path))) {
    std::cerr << fmt::format("cannot read {}: not a readable file\n", path);
    return 1;
  }
  for (const auto& line : readEventLog(dataDir)) std::cout << line << '\n';
  return 0;
}

}  // namespace curbside
