// The counting global operator new of the benchmark binary (see alloc_count.h).
#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "alloc_count.h"

namespace curbside::bench {
namespace {

// Every form of operator new goes through one function that adds to a process-wide atomic and,
// while the calling thread has a recording window open, stores a raw backtrace in that thread's
// own array. Opening the window, allocating and collecting the result must therefore happen on the
// same thread. Turning addresses into text waits until the window is closed, because it allocates
// and starts a process for each frame.
constexpr int kDepth = 14;
constexpr int kMaxRecorded = 32;

std::atomic<uint64_t> gCount{0};

struct Stack {
  void* frames[kDepth];
  int depth = 0;
};

// Stacks still to be taken on this thread; at zero, allocations are only counted.
thread_local int tRecordLeft = 0;
thread_local bool tInHook = false;
// Fixed storage, so that keeping a stack needs no heap allocation of its own.
thread_local Stack tStacks[kMaxRecorded];
thread_local int tRecorded = 0;

void* counted(std::size_t size, std::size_t align) {
  // Relaxed order is enough: only the total matters, and no other data is published through it.
  gCount.fetch_add(1, std::memory_order_relaxed);
  if (tRecordLeft > 0 && !tInHook) {
    tInHook = true;  // backtrace() may allocate the first time
    Stack& s = tStacks[tRecorded++];
    s.depth = backtrace(s.frames, kDepth);
    --tRecordLeft;
    tInHook = false;
  }
  // malloc(0) may return null, which the check below would take for exhausted memory.
  if (size == 0) size = 1;
  // The plain forms pass 0 and get malloc. aligned_alloc gets a size rounded up to a multiple of
  // the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
  void* p = align > alignof(std::max_align_t)
                ? std::aligned_alloc(align, (size + align - 1) / align * align)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}

// "function at file:line" of one return address, through addr2line on this binary.
std::string symbolise(void* address) {
  Dl_info info{};
  if (!dladdr(address, &info) || !info.dli_fname) return "?";
  // A return address points just past its call, so one byte less falls inside the call and gives
  // the calling line.
  const auto offset =
      reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
  char command[1024];
  std::snprintf(command, sizeof command, "addr2line -C -f -s -e '%s' 0x%lx 2>/dev/null",
                info.dli_fname, static_cast<unsigned long>(offset));
  std::string out;
  if (FILE* pipe = popen(command, "r")) {
    char line[512];
    std::string function, place;
    if (fgets(line, sizeof line, pipe)) function = line;
    if (fgets(line, sizeof line, pipe)) place = line;
    pclose(pipe);
    auto trim = [](std::string& s) {
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    };
    trim(function), trim(place);
    if (function.size() > 90) function = function.substr(0, 87) + "...";
    out = function + " (" + place + ")";
  }
  return out.empty() ? "?" : out;
}

}  // namespace

uint64_t allocations() { return gCount.load(std::memory_order_relaxed); }

void recordAllocations(int count) {
  if (tRecorded == 0) {
    void* warm[2];
    backtrace(warm, 2);  // loads the unwinder outside the window
  }
  tRecorded = 0;
  // Capped at the array's size: asking for 50 records 32, and zero or less records none.
  tRecordLeft = count < kMaxRecorded ? count : kMaxRecorded;
}

std::vector<std::string> recordedAllocations() {
  // Closes the window first, or the strings built below would be recorded too.
  tRecordLeft = 0;
  std::vector<std::string> out;
  for (int i = 0; i < tRecorded; ++i) {
    std::string text;
    // Frames 0 and 1 are the counter and operator new.
    for (int f = 2; f < tStacks[i].depth && f < 8; ++f)
      text += (text.empty() ? "" : " < ") + symbolise(tStacks[i].frames[f]);
    out.push_back(text);
  }
  tRecorded = 0;
  return out;
}

}  // namespace curbside::bench

using curbside::bench::counted;

void* operator new(std::size_t n) { return counted(n, 0); }
void* operator new[](std::size_t n) { return counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) {
  return counted(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return counted(n, static_cast<std::size_t>(a));
}
// Turns the bad_alloc into the null that nothrow callers test for.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted(n, 0);
  } catch (...) {
    return nullptr;
  }
}
// free releases memory from both malloc and aligned_alloc, so all the delete forms can share it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
