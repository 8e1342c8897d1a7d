/*
 * Reads and writes ghost texts by name in one of two stores, picked on each call by whether the
 * run's GhostShelf has a data folder: the `kept` map, or files below that folder. Both take the
 * relative name that ghostFileName builds, so callers need not know which store is in use.
 */
#include "gameplay/parking/ghost_shelf.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/engine.h"

namespace curbside {

namespace fs = std::filesystem;

std::string ghostFileName(int mode, int mission) {
  return fmt::format("ghosts/m{}-{}.ghost", mode, mission);
}

std::optional<std::string> readGhostFile(Engine& engine, const std::string& name) {
  GhostShelf& shelf = engine.run().get<GhostShelf>();
  if (shelf.dataDir.empty()) {
    auto it = shelf.kept.find(name);
    if (it == shelf.kept.end()) return std::nullopt;
    return it->second;
  }
  std::ifstream in(fs::path(shelf.dataDir) / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

bool writeGhostFile(Engine& engine, const std::string& name, const std::string& text) {
  GhostShelf& shelf = engine.run().get<GhostShelf>();
  if (shelf.dataDir.empty()) {
    shelf.kept[name] = text;
    return true;
  }
  const fs::path path = fs::path(shelf.dataDir) / name;
  const fs::path temp = fs::path(path).concat(".tmp");
  std::error_code ec;
  // The error is not looked at here, since a folder that could not be made shows up as a failed
  // open below.
  fs::create_directories(path.parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first brings buffered write errors to light before the test, while the old file is
    // still untouched.
    out.flush();
    if (!out) {
      engine.reportLostWrite(fmt::format("ghost {} could not be written", path.string()));
      fs::remove(temp, ec);
      return false;
    }
  }
  // The block above has closed the stream by now; some systems refuse to rename an open file.
  fs::rename(temp, path, ec);
  if (ec) {
    engine.reportLostWrite(
        fmt::format("ghost {} could not be written: {}", path.string(), ec.message()));
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace curbside
