/*
 * Loads a whole WAV file into memory, walks its chunks for the format, the samples and the loop
 * flag, then averages the channels to mono and resamples if the rates differ. Numbers are put
 * together byte by byte, so neither alignment nor the host's byte order matters. `out` is written
 * only once the checks have passed; a failed read leaves it as it was.
 */
#include "render/wav_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace curbside::render {

namespace {

uint32_t le32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Four-point cubic (Catmull-Rom) read between samples; outside the sound is silence.
float cubicAt(const std::vector<float>& s, double pos) {
  const long i = static_cast<long>(std::floor(pos));
  const float t = static_cast<float>(pos - static_cast<double>(i));
  auto at = [&](long k) { return k >= 0 && k < long(s.size()) ? s[size_t(k)] : 0.0f; };
  const float a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
  // Gives exactly b at t = 0 and c at t = 1, so the curve passes through the samples themselves.
  return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

std::vector<float> resample(const std::vector<float>& in, int from, int to) {
  const double step = double(from) / to;
  // 100 samples going from 22050 to 44100 have a step of 0.5 and become 200.
  const size_t n = static_cast<size_t>(std::floor(double(in.size()) / step));
  std::vector<float> out(n);
  for (size_t k = 0; k < n; ++k) out[k] = cubicAt(in, double(k) * step);
  return out;
}

}  // namespace

bool readWav(const std::string& path, int rate, SoundData& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a WAV file";
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t fileRate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  bool loops = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* chunk = bytes.data() + at;
    const size_t size = le32(chunk + 4);
    // A chunk that claims more than the file holds is cut to what is there, so a truncated
    // recording keeps its samples.
    const size_t body = std::min(size, bytes.size() - at - 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && body >= 16) {
      format = le16(chunk + 8);
      channels = le16(chunk + 10);
      fileRate = le32(chunk + 12);
      bits = le16(chunk + 22);
      // The extensible form carries the real format code in the first two bytes of its sub-format,
      // 24 bytes into the body.
      if (format == 0xFFFE && body >= 34) format = le16(chunk + 8 + 24);  // extensible
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = chunk + 8;
      dataSize = body;
    } else if (std::memcmp(chunk, "smpl", 4) == 0 && body >= 36) {
      loops = le32(chunk + 8 + 28) > 0;
    }
    // Chunks are padded to an even length and the pad byte is not counted in `size`: a 5-byte body
    // moves on by 14.
    at += 8 + size + (size & 1);
  }
  const bool pcm16 = format == 1 && bits == 16, float32 = format == 3 && bits == 32;
  if (!data || channels == 0 || fileRate == 0 || !(pcm16 || float32)) {
    error = path + ": not 16-bit PCM or 32-bit float WAV with a data chunk";
    return false;
  }
  // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo hold 2 frames.
  const size_t width = bits / 8u, frames = dataSize / (width * channels);
  if (frames == 0) {
    error = path + " holds no samples";
    return false;
  }
  std::vector<float> mono(frames);
  for (size_t i = 0; i < frames; ++i) {
    float sum = 0;
    for (size_t c = 0; c < channels; ++c) {
      const unsigned char* p = data + (i * channels + c) * width;
      float v;
      if (pcm16) {
        v = static_cast<int16_t>(le16(p)) / 32768.0f;
      } else {
        const uint32_t word = le32(p);
        std::memcpy(&v, &word, sizeof v);
      }
      sum += std::isfinite(v) ? v : 0.0f;
    }
    mono[i] = sum / channels;
  }
  out.samples = int(fileRate) == rate ? std::move(mono) : resample(mono, int(fileRate), rate);
  out.loops = loops;
  return true;
}

}  // namespace curbside::render
