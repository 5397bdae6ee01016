// DriverClock: what a frame spends where the game cannot help it. The bench puts its own
// front on the GL calls the renderer makes, on fsync and on the calls that open files, so
// it can take the GL driver's and the disk flush's time out of a frame's CPU time and see
// whether a stretch of play reads any file. Each front forwards to the real call at once.
#pragma once

#include <cstdint>

namespace bench {

// CPU seconds of this thread so far.
[[nodiscard]] double threadCpuSeconds();
// CPU seconds spent inside GL calls and inside fsync, on the calling thread, since the start.
[[nodiscard]] double driverCpuSeconds();
[[nodiscard]] double flushCpuSeconds();
// Files opened for reading (folders and the system's own files aside) since the start.
[[nodiscard]] uint64_t filesOpenedForReading();

} // namespace bench
