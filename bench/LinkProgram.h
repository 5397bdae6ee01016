// One of the engine's built-in shader programs compiled and linked by hand-written GL,
// for the benchmarks' bare loops that draw without the engine's renderer in between.
#pragma once

#include <cstdint>

#include "render/ShaderCache.h"

namespace bench {

// The attributes sit where the engine's renderer puts them.
uint32_t linkProgram(k2d::BuiltinProgram which);

} // namespace bench
