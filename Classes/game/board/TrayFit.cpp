/*
 * Tests each piece against the board, marks and counts it, and redraws the outline from the
 * outcome.
 */
#include "game/board/TrayFit.h"

#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"

TrayFit TrayFit::scan(GameBoardBase& board, const std::vector<Cell*>& pieces, size_t traySlots)
{
    TrayFit fit;
    Cell* lastFitting = nullptr;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Cell* piece = pieces[i];
        if (!piece)
            continue;
        const bool fits = board.testCanPlay_erraticCell(piece, false);
        piece->setIsPlaceaAvailable(fits);
        if (fits) {
            ++fit.fitting;
            lastFitting = piece;
        } else if (i < traySlots) {
            // With traySlots at 3, indexes 0 to 2 count here and index 3 is the parked piece.
            ++fit.unfittingTray;
        } else {
            fit.parkedUnfit = true;
        }
    }
    // Runs on every scan, so an old outline goes even when several pieces fit.
    board.cleanGuideCell();
    k2d::Vec2 where;
    if (fit.fitting == 1 && board.testGetSingleAvailablePosForCell(lastFitting, where))
        board.addGuideCell(lastFitting->cloneGuideCell(), where);
    return fit;
}
