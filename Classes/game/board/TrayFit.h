// TrayFit: which of the tray's pieces, and the parked one, still fit somewhere on the
// board. The scan marks every piece as fitting or greyed, and when a single piece fits and
// has a single place left it shows that place's outline on the board. The tray reads the
// counts to decide on the parking hint and the magnet's highlight.
#pragma once

#include <cstddef>
#include <vector>

class Cell;
class GameBoardBase;

struct TrayFit {
    int fitting = 0;
    int unfittingTray = 0;    // tray pieces that fit nowhere
    bool parkedUnfit = false; // the parked piece fits nowhere

    [[nodiscard]] int unfitting() const { return unfittingTray + (parkedUnfit ? 1 : 0); }

    // pieces: the tray's slots in order, then the parking slot's piece; empty ones are null.
    static TrayFit scan(GameBoardBase& board, const std::vector<Cell*>& pieces, std::size_t traySlots);
};
