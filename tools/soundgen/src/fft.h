// An in-place radix-2 FFT, enough for making band-limited noise and for measuring spectra.
#pragma once

#include <complex>
#include <vector>

namespace soundgen {

/// Transforms `x` (its size a power of two); `inverse` also divides by the size.
void fft(std::vector<std::complex<double>>& x, bool inverse);

}  // namespace soundgen
