// Where the game keeps its files on this machine.
#pragma once

#include <string>

namespace curbside {

/// $XDG_DATA_HOME/curbside when XDG_DATA_HOME is set and non-empty, else
/// $HOME/.local/share/curbside.
std::string defaultDataDir();

}  // namespace curbside
