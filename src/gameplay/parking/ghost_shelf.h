// Where the time trial's ghosts are kept: ghosts/m<mode>-<mission>.ghost in the data folder,
// or, with no data folder (the runner's in-memory store), in the run.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace curbside {

class Engine;

/// The run's ghosts; `dataDir` is set by whoever launches the run.
struct GhostShelf {
  std::string dataDir;  ///< empty keeps the ghosts in `kept`
  std::map<std::string, std::string> kept;
};

/// "ghosts/m3-1.ghost" for mission 1 of mode 3.
std::string ghostFileName(int mode, int mission);
/// The file's text, or none when there is none.
std::optional<std::string> readGhostFile(Engine& engine, const std::string& name);
/// Writes beside the file and renames over it, so a failed write leaves the old ghost
/// whole; a failure is reported as a lost write. True when kept.
bool writeGhostFile(Engine& engine, const std::string& name, const std::string& text);

}  // namespace curbside
