/*
 * Joins one string per square, in the asked row order, into the picture; the other overloads only
 * choose where a square is read from: the running game's board, a bit board or a saved array.
 */
#include "BoardPicture.h"

#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"

namespace korvane::test {
namespace {

std::string mark(bool filled)
{
    return filled ? "#" : ".";
}

} // namespace

std::string boardPicture(const std::function<std::string(int row, int col)>& square, PictureRows rows)
{
    std::string out;
    for (int line = 0; line < kBoardSide; ++line) {
        const int row = rows == PictureRows::AsShown ? kBoardSide - 1 - line : line;
        for (int col = 0; col < kBoardSide; ++col)
            out += square(row, col);
        if (rows == PictureRows::AsShown)
            out += '\n';
    }
    return out;
}

std::string boardPicture(const std::function<std::string(const Grid*)>& square, PictureRows rows)
{
    const GameBoardBase* board = GameLayerData::getIntance()->getCurGameBoard();
    // Without a board each square is passed as null, so `square` must accept null and still gets
    // its 100 calls.
    return boardPicture([&](int row, int col) { return square(board ? board->getGrid(row, col) : nullptr); },
                        rows);
}

std::string boardPicture(PictureRows rows)
{
    return boardPicture([](const Grid* square) { return mark(square != nullptr); }, rows);
}

std::string boardPicture(const rules::BoardBits& bits, PictureRows rows)
{
    return boardPicture([&](int row, int col) { return mark(bits.occupied(row, col)); }, rows);
}

std::string boardPicture(const std::array<uint8_t, 100>& saved, PictureRows rows)
{
    // Row by row: row 3, column 4 reads byte 34.
    return boardPicture([&](int row, int col) { return mark(saved[size_t(row * kBoardSide + col)] != 0); },
                        rows);
}

} // namespace korvane::test
