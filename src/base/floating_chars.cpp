#include "base/floating_chars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace curbside {

namespace {

bool startsWithHexPrefix(const char* first, const char* last) {
  if (first != last && *first == '-') ++first;
  return last - first >= 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X');
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& out) {
  // strtod would skip spaces and take a '+'; from_chars takes neither.
  if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
    return {first, std::errc::invalid_argument};
  // from_chars reads "0x1p3" as the "0" before the x; strtod would read it as hex.
  if (startsWithHexPrefix(first, last)) {
    const char* zero = first + (*first == '-' ? 1 : 0);
    out = *first == '-' ? T(-0.0) : T(0);
    return {zero + 1, std::errc()};
  }
  const std::string text(first, last);  // strtod needs the end marked
  char* end = nullptr;
  errno = 0;
  const T value = [&] {
    if constexpr (std::is_same_v<T, float>)
      return std::strtof(text.c_str(), &end);
    else
      return std::strtod(text.c_str(), &end);
  }();
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  // strtod says ERANGE for a tiny value it returns as a subnormal, which from_chars keeps;
  // only a value too large, or too small to be anything but zero, is out of range.
  if (errno == ERANGE && (std::isinf(value) || value == 0))
    return {ptr, std::errc::result_out_of_range};
  out = value;
  return {ptr, std::errc()};
}

}  // namespace

std::from_chars_result floatingFromChars(const char* first, const char* last, double& out) {
  return parse(first, last, out);
}

std::from_chars_result floatingFromChars(const char* first, const char* last, float& out) {
  return parse(first, last, out);
}

}  // namespace curbside
