// Runner scripts: one command a line, words split by spaces, double quotes group words
// (\" and \\ inside them). Outside quotes a '#' starts a comment at the start of a line or
// before a space; "#tag" after a command is an argument (a reference to a tagged object).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace curbside {

/// A script error: the runner prints "script:LINE: message" on stderr and exits 2.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

struct ScriptLine {
  int number = 0;  ///< 1-based line in the file
  std::string command;
  std::vector<std::string> args;
  std::vector<bool> quoted;  ///< per argument: written in double quotes
};

struct Script {
  std::vector<ScriptLine> lines;  ///< blank and comment-only lines left out
};

/// Splits one line into words; throws ScriptError on an unterminated quote.
std::vector<std::string> splitScriptWords(std::string_view text, int lineNumber,
                                          std::vector<bool>* quoted = nullptr);
Script parseScript(std::string_view text);
/// The largest script file read: 1 MiB.
inline constexpr size_t kMaxScriptBytes = size_t{1} << 20;
/// Reads and parses a script file; false (with `error` set to one line) when it cannot be
/// read: missing, unreadable, a folder, or larger than kMaxScriptBytes.
bool readScriptFile(const std::string& path, Script& script, std::string& error);

}  // namespace curbside
