/*
 * Computes a discrete Fourier transform in place: samples are reordered by bit-reversed index,
 * then merged in blocks that double from 2 up to the full size.
 */
#include "fft.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

namespace soundgen {

void fft(std::vector<std::complex<double>>& x, bool inverse) {
  const size_t n = x.size();
  if (n == 0 || (n & (n - 1))) throw std::invalid_argument("fft size must be a power of two");
  // j counts with its bits reversed: for n = 8 it runs 4, 2, 6, 1, 5, 3, 7. Testing i < j swaps
  // each pair once, not back again.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double a = 2 * std::numbers::pi / static_cast<double>(len) * (inverse ? 1 : -1);
    const std::complex<double> step(std::cos(a), std::sin(a));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        const auto u = x[i + k], v = x[i + k + len / 2] * w;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
  if (inverse)
    for (auto& v : x) v /= static_cast<double>(n);
}

}  // namespace soundgen
