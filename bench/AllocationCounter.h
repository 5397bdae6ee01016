// Counts heap allocations while switched on, and the bytes held through operator new at all
// times: the bench replaces the global operator new, so a frame that allocates shows it, and
// the memory figures can tell the game's and engine's C++ heap from the C heap as a whole,
// most of which the GL driver holds.
#pragma once

#include <cstdint>

namespace bench {

void countAllocations(bool on);
[[nodiscard]] uint64_t allocationCount();
// The bytes held now by blocks from operator new (as the C library sized them).
[[nodiscard]] uint64_t liveNewBytes();

} // namespace bench
