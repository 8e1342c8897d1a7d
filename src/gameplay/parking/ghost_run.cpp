/*
 * Converts a recorded run to text and back. encodeGhost folds equal neighbouring steps into one
 * counted line; decodeGhost reads the lines in the same fixed order and expands the counts again.
 * nextLine and word shorten the view they are given from the front, so each call goes on where the
 * last one stopped. A failure at any point drops the whole run and leaves the reason in `why`.
 */
#include "gameplay/parking/ghost_run.h"

#include <fmt/format.h>

#include <charconv>

#include "base/floating_chars.h"

namespace curbside {

namespace {

constexpr std::string_view kMagic = "curbside ghost";

/// Splits off the next line (without its newline); false at the end of the text.
bool nextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  const size_t end = text.find('\n');
  line = text.substr(0, end);
  // A last line without a newline is still returned, and leaves the text empty for the next call.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
  return true;
}

/// The next space-separated word of `line` parsed as a number.
template <class T>
bool word(std::string_view& line, T& out, int base = 10) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  const char* first = line.data();
  const char* last = first + line.size();
  std::from_chars_result r;
  if constexpr (std::is_floating_point_v<T>)
    r = floatingFromChars(first, last, out);
  else
    r = std::from_chars(first, last, out, base);
  // A number has to end at a space or at the end of the line, so "12x" is refused instead of being
  // read as 12.
  if (r.ec != std::errc() || (r.ptr != last && *r.ptr != ' ')) return false;
  line.remove_prefix(static_cast<size_t>(r.ptr - first));
  return true;
}

// Matches a whole name followed by a space: "steps 40" leaves "40", while "stepsize 40" and a bare
// "steps" fail.
bool field(std::string_view line, std::string_view name, std::string_view& rest) {
  if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ')
    return false;
  rest = line.substr(name.size() + 1);
  return true;
}

}  // namespace

// Passing one call's result in as the next call's hash chains several buffers, and their order
// matters. The bytes are taken raw, so padding inside a struct would count as well.
uint64_t fingerprintMix(uint64_t hash, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  return hash;
}

std::string encodeGhost(const GhostRun& run) {
  std::string out = fmt::format("{} {}\nfingerprint {:016x}\nsteps {}\n", kMagic,
                                kGhostFormatVersion, run.fingerprint, run.steps.size());
  // Steps A, A, A, B become a line with count 3 and a line with count 1. n starts at 1, so the
  // loop moves on even when a step equals nothing after it.
  for (size_t i = 0; i < run.steps.size();) {
    const GhostStep& s = run.steps[i];
    size_t n = 1;
    while (i + n < run.steps.size() && run.steps[i + n] == s) ++n;
    // Shortest round-trip form: the replay reads back the very same floats.
    out += fmt::format("{} {} {} {} {:d} {:d}\n", n, s.input.throttle, s.input.steer, s.input.brake,
                       s.held, s.engineOn);
    i += n;
  }
  out += "end\n";
  return out;
}

std::optional<GhostRun> decodeGhost(std::string_view text, std::string& why) {
  std::string_view line, rest;
  int version = 0;
  if (!nextLine(text, line) || !field(line, kMagic, rest) || !word(rest, version)) {
    why = "not a ghost file";
    return std::nullopt;
  }
  // Tested before the rest of the header, so a file of another version is reported as that and not
  // as malformed.
  if (version != kGhostFormatVersion) {
    why = fmt::format("format version {} (this game reads {})", version, kGhostFormatVersion);
    return std::nullopt;
  }
  GhostRun run;
  size_t total = 0;
  if (!nextLine(text, line) || !field(line, "fingerprint", rest) ||
      !word(rest, run.fingerprint, 16) || !nextLine(text, line) || !field(line, "steps", rest) ||
      !word(rest, total)) {
    why = "a malformed header";
    return std::nullopt;
  }
  while (nextLine(text, line) && line != "end") {
    size_t n = 0;
    int held = 0, engineOn = 0;
    GhostStep s;
    // A line must hold exactly six numbers; anything left after the sixth, even a trailing space,
    // is refused.
    if (!word(line, n) || !word(line, s.input.throttle) || !word(line, s.input.steer) ||
        !word(line, s.input.brake) || !word(line, held) || !word(line, engineOn) || !line.empty() ||
        n == 0 || run.steps.size() + n > total) {
      why = fmt::format("a malformed step line after step {}", run.steps.size());
      return std::nullopt;
    }
    s.held = held != 0;
    s.engineOn = engineOn != 0;
    run.steps.insert(run.steps.end(), n, s);
  }
  // When the text runs out nextLine leaves `line` untouched, so it differs from "end" here unless
  // the closing line was really read.
  if (line != "end" || run.steps.size() != total) {
    why = fmt::format("cut short: {} of {} steps", run.steps.size(), total);
    return std::nullopt;
  }
  return run;
}

}  // namespace curbside
