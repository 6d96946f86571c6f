// Counts the bytes the program holds through operator new, so a benchmark can
// report the memory a structure keeps without asking the allocator. Only
// blocks made while counting is on are counted (and uncounted when freed),
// so the other benchmarks pay no shared counter on every allocation.
#pragma once

#include <cstddef>

std::size_t LiveHeapBytes();
void CountAllocations(bool on);
