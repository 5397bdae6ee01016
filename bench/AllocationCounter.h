// Counts heap allocations while switched on: the bench replaces the global operator new,
// so a frame that allocates shows it.
#pragma once

#include <cstdint>

namespace bench {

void countAllocations(bool on);
[[nodiscard]] uint64_t allocationCount();

} // namespace bench
