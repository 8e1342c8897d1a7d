// soundgen write DIR     renders every sound of the catalogue into DIR/NAME.wav, except the
//                        names listed in DIR/keep.txt (a person's own files)
// soundgen measure FILE…  prints a table row of figures per file; exits 1 if a rule is broken
// soundgen list           prints the catalogue: name, loop or one-shot, purpose
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "catalogue.h"
#include "measure.h"
#include "wav_file.h"

namespace {

using namespace soundgen;

// The names in keep.txt, one a line; blank lines and lines starting with # are skipped.
std::set<std::string> keptNames(const std::filesystem::path& dir) {
  std::set<std::string> names;
  std::ifstream in(dir / "keep.txt");
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    if (!line.empty() && line[0] != '#') names.insert(line);
  }
  return names;
}

int writeAll(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const std::set<std::string> kept = keptNames(dir);
  uint32_t seed = 0;
  for (const SoundSpec& s : catalogue()) {
    ++seed;  // by position, so keeping one file leaves the others' noise unchanged
    if (kept.count(s.name)) {
      std::printf("%-18s kept (keep.txt)\n", (s.name + ".wav").c_str());
      continue;
    }
    const auto pcm = render(s, seed);
    writeWav((dir / (s.name + ".wav")).string(), pcm, kRate, s.loop);
    std::printf("%-18s %6.3f s  %s\n", (s.name + ".wav").c_str(),
                static_cast<double>(pcm.size()) / kRate, s.loop ? "loop" : "one-shot");
  }
  return 0;
}

int measureFiles(int count, char** paths) {
  std::printf(
      "| file | kind | seconds | peak dBFS | RMS dBFS | DC offset | HF margin dB |"
      " start/end or seam/max step | verdict |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  bool clean = true;
  for (int i = 0; i < count; ++i) {
    const std::string path = paths[i];
    const std::string name = std::filesystem::path(path).filename().string();
    try {
      const WavData wav = readWav(path);
      const Measurement m = measure(wav);
      const auto broken = brokenRules(wav, m);
      std::string verdict = broken.empty() ? "ok" : "FAIL:";
      for (const auto& b : broken) verdict += " " + b + ";";
      char edges[64];
      if (wav.loop)
        std::snprintf(edges, sizeof edges, "seam %.4f / max %.4f", m.seamStep, m.maxStep);
      else
        std::snprintf(edges, sizeof edges, "%.4f / %.4f", m.startPeak, m.endPeak);
      std::printf("| %s | %s | %.3f | %.2f | %.1f | %+.6f | %.1f | %s | %s |\n", name.c_str(),
                  wav.loop ? "loop" : "one-shot", m.seconds, m.peakDb, m.rmsDb, m.dcOffset,
                  m.hfMarginDb, edges, verdict.c_str());
      clean &= broken.empty();
    } catch (const std::exception& e) {
      std::printf("| %s | | | | | | | | FAIL: %s |\n", name.c_str(), e.what());
      clean = false;
    }
  }
  return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "write" && argc == 3) return writeAll(argv[2]);
    if (command == "measure" && argc >= 3) return measureFiles(argc - 2, argv + 2);
    if (command == "list" && argc == 2) {
      for (const SoundSpec& s : catalogue())
        std::printf("%s\t%s\t%s\n", s.name.c_str(), s.loop ? "loop" : "one-shot",
                    s.purpose.c_str());
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: soundgen write DIR | soundgen measure FILE... | soundgen list\n");
  return 2;
}
