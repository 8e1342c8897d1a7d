// std::from_chars for float and double, with its rules (no leading space or '+', no "0x"
// prefix, the C locale's '.', the value untouched on an error), for every standard library
// the game builds with: libc++ 13 has only the integer overloads.
#pragma once

#include <charconv>

namespace curbside {

std::from_chars_result floatingFromChars(const char* first, const char* last, double& out);
std::from_chars_result floatingFromChars(const char* first, const char* last, float& out);

}  // namespace curbside
