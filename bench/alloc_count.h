// Heap allocations of the benchmark binary, counted by its replaced global operator new
// (bench/alloc_count_bench.cpp), and the call sites of the first few in a window of
// interest, for finding where a steady frame still allocates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace curbside::bench {

/// Allocations made so far by every thread.
uint64_t allocations();

/// Records the call stacks of the next `count` allocations made on this thread.
void recordAllocations(int count);
/// Stops recording and returns one text per recorded allocation: its innermost frames that
/// are not the counter's own, symbolised, joined with " < ".
std::vector<std::string> recordedAllocations();

}  // namespace curbside::bench
