// ParkingHint: the hand that shows the way to the parking slot when parking is the only
// move left. It starts at the tray's first piece, glides to the slot, waits and comes back,
// over and over, while the slot's own arrow bobs; a touch pauses both, the piece's return
// resumes them, and a move that frees the board ends them.
//
// The tray owns it and decides when; the hand is a child of the tray while it shows.
#pragma once

#include <vector>

#include "core/Geometry.h"

namespace k2d {
class Node;
} // namespace k2d

class Cell;
class CellTransferStation;

class ParkingHint {
public:
    explicit ParkingHint(k2d::Node& tray) : mTray(tray) {}

    void setStation(CellTransferStation* station) { mStation = station; }
    // From the first of the tray's pieces; the start stays where it was first shown until
    // forgotten.
    void play(const std::vector<Cell*>& trayPieces);
    void resume();
    void pause();
    void stop();
    // A piece was parked: the next hint starts from wherever the first piece then stands.
    void forgetStart() { mStart = k2d::Vec2(); }

    [[nodiscard]] k2d::Node* hand() const { return mHand; }

private:
    k2d::Node& mTray;
    CellTransferStation* mStation = nullptr;
    k2d::Node* mHand = nullptr; // a child of the tray while it shows
    k2d::Vec2 mStart;
};
