// ShapeTable: the 42 piece shapes as data. For every shape type it gives the squares of
// each orientation in build order (offsets from the head square, row first, +1 row = one
// square up), the piece's size in squares, the head square's centre relative to the
// piece's centre in pixels, and the type after one clockwise quarter turn.
//
// It needs no scene: the piece node (Cell) builds from it, the board's fit test and the
// bot read it, and the tests check every turn of it against the rotation of offsets.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/board/BoardGeometry.h"

namespace shapes {

inline constexpr int kTypeCount = 42;
inline constexpr int kMaxSquares = 9;
inline constexpr float kPitch = board_geometry::kPitch;

struct Offset {
    int8_t row;
    int8_t col;
    friend constexpr bool operator==(Offset, Offset) = default;
};

// How a type uses the orientation 0..3 it is given.
enum class Orientations : uint8_t {
    One,  // ignores it
    Two,  // 0 and 2 (1 and 3 become 0 when a piece is made)
    Four, // each of the four is its own order
};

// How a clockwise quarter turn changes the orientation.
enum class TurnRule : uint8_t {
    None,      // no turn (the single square)
    Keep,      // the turn type, same orientation
    Flip,      // the turn type, orientation 0 <-> 2
    NextOrient // the same type, orientation + 1
};

struct Variant {
    uint8_t count;
    std::array<Offset, kMaxSquares> squares;
    float headX;
    float headY;
};

struct Shape {
    uint8_t width;  // squares along a row
    uint8_t height; // squares along a column
    int8_t turn;    // type after a clockwise quarter turn, -1 none
    TurnRule rule;
    Orientations orientations;
    // Variants 0..3; a two-orientation type keeps orientation 2 in slot 2.
    std::array<Variant, 4> variants;
};

[[nodiscard]] bool isValidType(int type);
// The shape of a valid type (callers check isValidType).
[[nodiscard]] const Shape& shape(int type);
// The orientation a piece made with `direction` takes.
[[nodiscard]] int normaliseDirection(int type, int direction);
// The variant a type draws for an orientation.
[[nodiscard]] const Variant& variant(int type, int direction);
[[nodiscard]] std::span<const Offset> squares(int type, int direction);

struct Turned {
    int type;
    int direction;
};
// One clockwise quarter turn; a type without a turn stays as it is.
[[nodiscard]] Turned turnClockwise(int type, int direction);

// Board coordinates of every square with the head at (row, col). Mode 0 as laid, 1 a
// counter-clockwise quarter turn about the head, 2 a half turn, 3 a clockwise quarter
// turn (the extra turns the rotate power allows the fit test).
[[nodiscard]] Offset place(Offset head, Offset square, int mode);

} // namespace shapes
