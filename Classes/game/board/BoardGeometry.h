// BoardGeometry: the measure of the board, in design units, written once. A square is 64
// units a side and neighbouring squares stand one unit apart, so square centres are one
// pitch of 65 apart and the ten lines make a board 649 units a side. The board, the
// pieces, the squares, the shape table and the play screens' layouts all derive from it.
//
// It needs no scene, so the plain rules and the layouts can include it.
#pragma once

namespace board_geometry {

// Rows, and columns, of the board.
inline constexpr int kLines = 10;
// A square's side.
inline constexpr float kSquare = 64.f;
// The gap between neighbouring squares.
inline constexpr float kGap = 1.f;
// Distance between square centres, on the board and inside a piece.
inline constexpr float kPitch = kSquare + kGap;
// The board's side: ten squares and the nine gaps between them.
inline constexpr float kSide = float(kLines) * kSquare + float(kLines - 1) * kGap;
inline constexpr float kHalfSide = kSide / 2;
// A square's centre from its own lower-left corner; on the board a square's centre is
// line * kPitch + kSquareCentre along each axis.
inline constexpr float kSquareCentre = kSquare / 2;

static_assert(kPitch == 65.f && kSide == 649.f && kHalfSide == 324.5f && kSquareCentre == 32.f);

} // namespace board_geometry
