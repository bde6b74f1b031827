#pragma once

#include <cstdint>

namespace bench {

// Every benchmark executable links a replaced global operator new that counts heap
// allocations; read the count around the code under test:
//   uint64_t before = bench::Allocations();  ...  state.counters["allocs"] = bench::Allocations() -
//   before;
uint64_t Allocations();

}  // namespace bench
