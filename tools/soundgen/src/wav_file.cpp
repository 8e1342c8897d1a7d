/*
 * Converts between sample vectors and WAV files. Both directions hold the whole file in a string
 * and handle its numbers byte by byte, lowest first, so the result does not depend on the
 * machine's byte order. Writing builds the chunks first because their sizes go into the headers
 * before them; reading walks the chunks in whatever order they come, then decodes the samples once
 * format and data are both known.
 */
#include "wav_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
uint32_t get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // Starts at the highest byte. The uint8_t cast stops a negative char from spreading its sign
  // bits over the rest; callers check the bounds.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}
uint16_t get16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) |
                               (static_cast<uint8_t>(s[at + 1]) << 8));
}

// The sampler chunk: one forward loop over every frame, so an aware player loops the file
// whole and a person can see in any audio editor that the file is meant to loop.
std::string samplerChunk(uint32_t frames, int rate) {
  std::string c;
  // Nine header values: the third is the sample period in nanoseconds (20833 at 48000 Hz), and the
  // eighth, at byte 28, is the loop count that readWav looks up.
  for (uint32_t v : {0u, 0u, 1000000000u / static_cast<uint32_t>(rate), 60u, 0u, 0u, 0u, 1u, 0u})
    put32(c, v);
  // The end is the last frame played, not one past it: 7 frames give 6. There must be at least one
  // frame.
  for (uint32_t v : {0u, 0u, 0u, frames - 1, 0u, 0u}) put32(c, v);  // id, type, start, end
  return c;
}

}  // namespace

void writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate, bool loop) {
  std::string fmt, data, smpl;
  put16(fmt, 1);  // PCM
  put16(fmt, 1);  // mono
  put32(fmt, static_cast<uint32_t>(rate));
  put32(fmt, static_cast<uint32_t>(rate) * 2);
  put16(fmt, 2);
  put16(fmt, 16);
  for (int16_t s : samples) put16(data, static_cast<uint16_t>(s));
  if (loop) smpl = samplerChunk(static_cast<uint32_t>(samples.size()), rate);

  std::string file = "RIFF";
  // Counts everything after this field: "WAVE", then 8 bytes of header plus the body of each
  // chunk. 48000 samples without a loop give 4 + 24 + 96008 = 96036.
  put32(file,
        static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size() + (loop ? 8 + smpl.size() : 0)));
  file += "WAVEfmt ";
  put32(file, static_cast<uint32_t>(fmt.size()));
  file += fmt + "data";
  put32(file, static_cast<uint32_t>(data.size()));
  file += data;
  if (loop) {
    file += "smpl";
    put32(file, static_cast<uint32_t>(smpl.size()));
    file += smpl;
  }
  // Written beside, then renamed over: a failed write leaves the old file whole.
  const std::string partial = path + ".new";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    // Closed before the test, because a failed flush may only show here; the one check covers
    // opening, writing and closing.
    out.close();
    if (!out) {
      std::remove(partial.c_str());
      throw std::runtime_error("cannot write " + path);
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    throw std::runtime_error("cannot replace " + path);
  }
}

WavData readWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error(path + ": not a RIFF WAVE file");
  WavData w;
  size_t dataAt = 0, dataSize = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string id = s.substr(at, 4);
    const size_t size = get32(s, at + 4), body = at + 8;
    // From here on, reads inside the chunk stay within the string.
    if (body + size > s.size())
      throw std::runtime_error(path + ": chunk " + id + " runs past the end");
    if (id == "fmt " && size >= 16) {
      const uint16_t format = get16(s, body);
      w.channels = get16(s, body + 2);
      w.rate = static_cast<int>(get32(s, body + 4));
      w.bits = get16(s, body + 14);
      w.floating = format == 3;
      if (format != 1 && format != 3) throw std::runtime_error(path + ": neither PCM nor float");
    } else if (id == "data") {
      dataAt = body, dataSize = size;
    } else if (id == "smpl" && size >= 36 + 24) {
      w.loop = get32(s, body + 28) >= 1;
    }
    // Chunks start on even offsets, so one of 7 bytes is followed by a padding byte.
    at = body + size + (size & 1);
  }
  // Zero can mark a missing data chunk, since the earliest possible body is at byte 20.
  if (w.channels < 1 || !dataAt) throw std::runtime_error(path + ": no fmt or data chunk");
  const bool pcm16 = !w.floating && w.bits == 16, float32 = w.floating && w.bits == 32;
  if (!pcm16 && !float32) throw std::runtime_error(path + ": only 16-bit PCM or 32-bit float");
  // Stepping by whole frames while reading one value keeps only the first channel; an incomplete
  // last frame is dropped.
  const size_t frameBytes = static_cast<size_t>(w.bits / 8) * w.channels;
  for (size_t at = dataAt; at + frameBytes <= dataAt + dataSize; at += frameBytes) {
    if (pcm16) {
      w.samples.push_back(static_cast<int16_t>(get16(s, at)) / 32768.0f);
    } else {
      const uint32_t bits = get32(s, at);
      float f;
      std::memcpy(&f, &bits, 4);
      w.samples.push_back(f);
    }
  }
  return w;
}

}  // namespace soundgen
