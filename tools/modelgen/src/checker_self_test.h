// Proves the file checker is not blind: breaks a good file in the ways a writer goes wrong and
// expects each broken copy to be refused.
#pragma once

#include <vector>

namespace modelgen {

/// Throws std::runtime_error naming any fault the checker let through.
void selfTestChecker(const std::vector<unsigned char>& goodFile);

}  // namespace modelgen
