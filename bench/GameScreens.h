// The real game's screens: the play screen, the hub, the daily calendar and the event map,
// each reached through real taps, and every screen and dialog built and torn down round
// after round.
//
//   a whole frame (CPU and driver)   at most 1.25 x a bare GL loop drawing the same batches,
//                                    recorded from that very frame, in the same run
//   building a screen or a dialog    at most 16 ms, its files loaded (the second build)
//   500 rounds through the screens   live objects, cached textures and their bytes back
//                                    where they were after the first; the game heap
//                                    (what the game and engine hold through operator new)
//                                    within 5 %; the C heap and the resident set beside it,
//                                    without a target, as the GL driver holds most of both
//   texture memory                   below 64 MB at its peak
//   the packaged assets              below 25 MB
//
// KORVANE_BENCH_ROUNDS sets the number of rounds; KORVANE_BENCH_TRACE prints the objects,
// textures and memory every 50 rounds (or every N, given a number) and the texture cache
// after the first and the last.
#pragma once

#include <vector>

#include "Figure.h"

namespace bench {

std::vector<Figure> measureGameScreens();

} // namespace bench
