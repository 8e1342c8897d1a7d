#include "app/script_parser.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace curbside {

namespace {

// "#tag" is a reference to a tagged object, so a '#' that begins a word starts a comment
// only at the start of a line or when a space (or nothing) follows it.
bool startsComment(std::string_view text, size_t i, bool firstWord) {
  if (firstWord || i + 1 == text.size()) return true;
  const char next = text[i + 1];
  return next == ' ' || next == '\t' || next == '\r' || next == '#';
}

}  // namespace

std::vector<std::string> splitScriptWords(std::string_view text, int lineNumber,
                                          std::vector<bool>* quoted) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, wordQuoted = false, inQuotes = false;
  auto finish = [&] {
    if (!inWord) return;
    words.push_back(std::move(word));
    if (quoted) quoted->push_back(wordQuoted);
    word.clear();
    inWord = wordQuoted = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c == '"') {
        inQuotes = false;
      } else if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
        word += text[++i];
      } else {
        word += c;
      }
    } else if (c == '"') {
      inQuotes = inWord = wordQuoted = true;
    } else if (c == '#' && !inWord && startsComment(text, i, words.empty())) {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      finish();
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inQuotes) throw ScriptError(lineNumber, "unterminated quote");
  finish();
  return words;
}

Script parseScript(std::string_view text) {
  Script script;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    std::vector<bool> quoted;
    auto words = splitScriptWords(text.substr(pos, end - pos), number, &quoted);
    if (!words.empty()) {
      if (quoted[0]) throw ScriptError(number, "a command name cannot be quoted");
      ScriptLine line;
      line.number = number;
      line.command = std::move(words[0]);
      line.args.assign(std::make_move_iterator(words.begin() + 1),
                       std::make_move_iterator(words.end()));
      line.quoted.assign(quoted.begin() + 1, quoted.end());
      script.lines.push_back(std::move(line));
    }
    pos = end + 1;
  }
  return script;
}

bool readScriptFile(const std::string& path, Script& script, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = fmt::format("cannot read script {}: it is a folder", path);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = fmt::format("cannot read script {}", path);
    return false;
  }
  // Read one byte past the limit, never more: a device or a pipe may never end. In pieces,
  // so a short script touches a few pages and not a buffer the size of the limit.
  std::string text;
  char piece[16 * 1024];
  while (text.size() <= kMaxScriptBytes && in) {
    const size_t wanted = std::min(sizeof piece, kMaxScriptBytes + 1 - text.size());
    in.read(piece, static_cast<std::streamsize>(wanted));
    text.append(piece, static_cast<size_t>(in.gcount()));
  }
  if (in.bad()) {
    error = fmt::format("cannot read script {}", path);
    return false;
  }
  if (text.size() > kMaxScriptBytes) {
    error = fmt::format("script {} is larger than {} bytes (1 MiB)", path, kMaxScriptBytes);
    return false;
  }
  script = parseScript(text);
  return true;
}

}  // namespace curbside
