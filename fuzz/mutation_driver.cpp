// A seeded mutation loop for machines without libFuzzer: reads the seed inputs, mutates
// them (byte flips, inserts of tokens that matter to JSON and scripts, deletes, copies,
// splices) and hands each result to the same LLVMFuzzerTestOneInput a libFuzzer build uses.
// It takes libFuzzer's flags that matter here, so one command line runs either build:
//   fuzz_x [-max_total_time=S] [-runs=N] [-seed=N] DIR_OR_FILE...
// An input that kills the run (a sanitizer report, an uncaught exception) is written to
// ./crash-input first, to be replayed with `fuzz_x crash-input`.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string current;  // the input being tried, kept for the crash file
constexpr size_t kMaxChained = 1 << 16;

void saveCurrent() {
  std::ofstream("crash-input", std::ios::binary) << current;
  std::fprintf(stderr, "mutation driver: the input is in ./crash-input (%zu bytes)\n",
               current.size());
}

void run(const std::string& input) {
  current = input;
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(current.data()), current.size());
}

const char* const kTokens[] = {"\"",
                               "\\\"",
                               "\\",
                               "{",
                               "}",
                               "[",
                               "]",
                               ",",
                               ":",
                               "#",
                               " # ",
                               "\n",
                               "\t",
                               "\0",
                               "-1",
                               "0",
                               "1e999",
                               "-1e999",
                               "nan",
                               "1.5",
                               "2147483648",
                               "true",
                               "null",
                               "\"\"",
                               "[]",
                               "{}",
                               "\"position\"",
                               "\"size\"",
                               "\"timeLimit\"",
                               "\"spawn\"",
                               "\"finish\"",
                               "[0, 0, 0]",
                               "launch",
                               "expect",
                               "wait",
                               "until",
                               "\"#tag\"",
                               "@Class",
                               "Class.field"};

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  std::string mutate(std::string s, const std::vector<std::string>& seeds) {
    const int steps = 1 + static_cast<int>(below(4));
    for (int i = 0; i < steps; ++i) step(s, seeds);
    return s;
  }

 private:
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

  void step(std::string& s, const std::vector<std::string>& seeds) {
    const size_t at = below(s.size() + 1);
    switch (below(6)) {
      case 0:  // flip a bit
        if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 1: {  // insert a token
        const char* t = kTokens[below(std::size(kTokens))];
        s.insert(at, t, std::max<size_t>(1, std::strlen(t)));
        break;
      }
      case 2:  // delete a run
        s.erase(at, below(16) + 1);
        break;
      case 3: {  // copy a run elsewhere
        if (s.empty()) break;
        const size_t from = below(s.size());
        s.insert(at, s.substr(from, below(32) + 1));
        break;
      }
      case 4: {  // splice in part of another seed
        const std::string& other = seeds[below(seeds.size())];
        if (other.empty()) break;
        const size_t from = below(other.size());
        s.insert(at, other.substr(from, below(64) + 1));
        break;
      }
      default:  // set a byte
        if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
        break;
    }
  }

  std::mt19937_64 rng_;
};

std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 5;
  long runs = -1;
  uint64_t seed = 1;
  std::vector<std::string> seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("-max_total_time=", 0) == 0) {
      seconds = std::atof(a.c_str() + 16);
    } else if (a.rfind("-runs=", 0) == 0) {
      runs = std::atol(a.c_str() + 6);
    } else if (a.rfind("-seed=", 0) == 0) {
      seed = std::strtoull(a.c_str() + 6, nullptr, 10);
    } else if (a.rfind("-", 0) == 0) {
      std::fprintf(stderr, "mutation driver: ignoring %s\n", a.c_str());
    } else if (std::filesystem::is_directory(a)) {
      for (const auto& e : std::filesystem::directory_iterator(a))
        if (e.is_regular_file()) seeds.push_back(slurp(e.path()));
    } else {
      seeds.push_back(slurp(a));
    }
  }
  if (seeds.empty()) seeds.push_back("");

#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(saveCurrent);
#endif
  std::set_terminate([] {
    saveCurrent();
    std::abort();
  });

  for (const std::string& s : seeds) run(s);  // every seed as it is, first
  Mutator mutator(seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long done = 0;
  std::string last;
  while (runs < 0 ? std::chrono::steady_clock::now() < end : done < runs) {
    // Half the time build on the last input, so mutations add up; a seed otherwise.
    const bool chain = done % 2 == 1 && last.size() < kMaxChained;
    last =
        mutator.mutate(chain ? last : seeds[static_cast<size_t>(done / 2) % seeds.size()], seeds);
    run(last);
    ++done;
  }
  std::printf("mutation driver: %ld runs from %zu seeds, seed %llu\n", done, seeds.size(),
              static_cast<unsigned long long>(seed));
  return 0;
}
