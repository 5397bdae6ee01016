// BatchBreaks: why a recorded frame took the draw calls it took. Between two batches it
// names what changed (texture, program, blend, matrix, alpha-test threshold, primitive,
// or a stencil, mask or clear call between them), counts each cause, and lists the
// batches in order by their texture (the cached file it came from, or its GL name for a
// text or render texture) and their program where it is not the textured built-in.
#pragma once

#include <string>

#include "GLRecorder.h"

namespace bench {

// One line of counts by cause, e.g. "texture 18, program 2, stencil/mask/clear 4".
[[nodiscard]] std::string breakCauses(const RecordedFrame& frame);
// The batches in order, runs of like batches joined: "ui.png x3 > text#41 > ui.png ...".
[[nodiscard]] std::string batchSequence(const RecordedFrame& frame);

} // namespace bench
