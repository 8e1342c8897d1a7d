// Lays previews out in a labelled grid, one picture of every model.
#pragma once

#include <string>
#include <utility>

#include "preview.h"

namespace modelgen {

Image contactSheet(const std::vector<std::pair<std::string, Image>>& tiles, int columns);

}  // namespace modelgen
