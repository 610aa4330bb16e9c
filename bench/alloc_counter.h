#pragma once
// Counts operator new calls across the benchmark binary (alloc_counter.cpp replaces the global
// operator new), so benchmarks can report allocations per pass.
namespace bench {
long AllocationCount();
}
