// What the renderer relies on in each model, checked on the file as read back: the nodes it
// animates, the lamps it switches, where the wheels and the ground are.
#pragma once

#include <string>

#include "glb_reader.h"

namespace modelgen {

/// Throws std::runtime_error naming the first broken promise of the model called `file`.
void checkContract(const std::string& file, const LoadedModel& model);

}  // namespace modelgen
