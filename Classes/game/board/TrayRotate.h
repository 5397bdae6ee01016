// TrayRotate: what the rotate power's mode does to the tray's pieces. While the mode is on,
// every piece, parked or not, waits for a tap to turn it (a drag still places it) and may
// show a spinning icon; when it ends, the first tray piece found turned tells the power
// that it was used.
//
// The tray keeps the mode and calls these with its pieces; the pieces play their own turns.
#pragma once

#include <vector>

class Cell;

namespace tray_rotate {

// Every piece waits for a turn while the mode is on, and not otherwise.
void markWaiting(const std::vector<Cell*>& pieces, bool on);
// The first piece turned during the mode takes its new type as its own and posts
// kMsgRotateUseFinish, one use of the power; the rest are left as they are.
void reportTurned(const std::vector<Cell*>& pieces);
// The spinning icon over every piece.
void playIcons(const std::vector<Cell*>& pieces);
void stopIcons(const std::vector<Cell*>& pieces);

} // namespace tray_rotate
