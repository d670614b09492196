// Counts every allocation the program makes through operator new, for the benchmarks'
// allocations-per-frame counters. Linking this in replaces the global operator new.
#pragma once

#include <cstddef>

namespace dlbench {
// Allocations made so far by the whole program.
std::size_t allocationCount();
}  // namespace dlbench
