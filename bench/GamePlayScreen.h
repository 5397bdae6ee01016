// The real play screen's figures: the game itself, started as the tests start it, on a
// classic board of 90 squares for the steady frames, and on a board set for a six-line
// clear for the busiest moment of a move.
//
//   draw calls, steady            at most 20
//   heap allocations, steady      none a frame
//   CPU a steady frame            at most 0.15 ms outside the GL driver
//   draw calls during the clear   at most 40
//   CPU of the clear's frames     none above 2 ms outside the GL driver and the file flush
//   files read by a move          none, once each effect has played
#pragma once

#include <vector>

#include "Figure.h"

namespace bench {

std::vector<Figure> measureGamePlayScreen();

} // namespace bench
