#pragma once

#include <cstddef>

namespace hexstars::bench {

// Heap allocations made through the global operator new since the process started. The
// counting operators replace the global ones in whichever program links AllocationCounter.cpp.
std::size_t allocationCount();

}  // namespace hexstars::bench
