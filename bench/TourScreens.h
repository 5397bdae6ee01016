// Every screen and dialog of the picture set, reached by the very tour that photographs
// them (tests/screens/ScreenTour.h) and timed where it photographs each, at the window
// shape the screens test takes by default. At each the scene stands still (frames in which
// no time passes), so the frame timed is the picture taken.
//
//   a whole frame (CPU and driver)   at most 1.1 x a bare GL loop drawing the same
//                                    triangles, recorded from that very frame; the two
//                                    loops take turns at going first, and a figure whose
//                                    95 % range holds its target says it is noise-bound;
//                                    beside it, the same ratio of the whole process's CPU
//                                    time, which the machine's load sways less
//   draw calls a frame               at most 20; a screen above that has its batches'
//                                    breaks printed by cause and in order
//   the tour                         no fault (a screen not reached, an asset missing)
//
// KORVANE_BENCH_PICTURES=DIR saves each screen as it was timed, DIR/<screen>.png.
#pragma once

#include <vector>

#include "Figure.h"

namespace bench {

std::vector<Figure> measureTourScreens();

} // namespace bench
