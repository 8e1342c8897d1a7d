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

std::string lastError() { return std::strerror(errno); }

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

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

std::string eventLogPath(const std::string& dataDir) {
  return (fs::path(dataDir) / "events.log").string();
}

std::string appendEventLine(const std::string& dataDir, std::string_view line) {
  const Fd log{
      ::open(eventLogPath(dataDir).c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644)};
  if (log.fd < 0) return lastError();
  struct stat st {};
  if (fstat(log.fd, &st) != 0) return lastError();
  // A crash or a full disk mid-line left a torn tail: the next event must not be glued on.
  // A device (/dev/null) has no tail to cut.
  if (S_ISREG(st.st_mode)) {
    const off_t whole = endOfLastLine(log.fd, st.st_size);
    if (whole < st.st_size) {
      if (ftruncate(log.fd, whole) != 0)
        return fmt::format("cannot cut its torn last line: {}", lastError());
      st.st_size = whole;
    }
  }

  std::string text(line);
  text += '\n';
  // One write a line, so appends never interleave; a full disk may take only part of it.
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(log.fd, text.data() + done, text.size() - done);
    if (wrote > 0) {
      done += static_cast<size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    const std::string why = wrote < 0 ? lastError() : "nothing was written";
    if (done > 0 && ftruncate(log.fd, st.st_size) != 0)
      return fmt::format("{}, and the part written cannot be taken back: {}", why, lastError());
    return why;
  }
  return {};
}

std::vector<std::string> readEventLog(const std::string& dataDir) {
  std::vector<std::string> lines;
  const std::string path = eventLogPath(dataDir);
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
  const std::string path = eventLogPath(dataDir);
  if (fs::exists(path, ec) && (!fs::is_regular_file(path, ec) || !std::ifstream(path))) {
    std::cerr << fmt::format("cannot read {}: not a readable file\n", path);
    return 1;
  }
  for (const auto& line : readEventLog(dataDir)) std::cout << line << '\n';
  return 0;
}

}  // namespace curbside
