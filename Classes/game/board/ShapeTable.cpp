// The shape table itself: one entry per type, the variants written as the squares are built.

#include "game/board/ShapeTable.h"

#include <initializer_list>

namespace shapes {
namespace {

// Packs one orientation. The head's position is measured from the centre of the piece's bounding
// box in steps of 65 pixels: type 18 is three wide and two high with its head at the top left,
// giving x = -65 and y = 32. Half a step is written as 32, one and a half as 97.5.
constexpr Variant V(std::initializer_list<Offset> squares, float headX, float headY)
{
    // Slots past count stay zero, which looks like a head square, so readers must stop at count.
    // More than kMaxSquares offsets would fail to compile, because the table is a constant
    // expression.
    Variant v{};
    v.count = static_cast<uint8_t>(squares.size());
    int i = 0;
    for (const Offset o : squares)
        v.squares[static_cast<size_t>(i++)] = o;
    v.headX = headX;
    v.headY = headY;
    return v;
}

// The variant fills all four slots, so a lookup works for any direction. A negative turn marks a
// shape that does not turn; the others step to the next type, as in the ring 3, 4, 5, 6 and back
// to 3.
constexpr Shape one(uint8_t w, uint8_t h, int8_t turn, Variant v)
{
    return {w, h, turn, turn < 0 ? TurnRule::None : TurnRule::Keep, Orientations::One, {v, v, v, v}};
}

// Slot 1 repeats slot 0 and slot 3 repeats slot 2, so an odd direction still finds squares here
// even if it was not normalised.
constexpr Shape two(uint8_t w, uint8_t h, int8_t turn, TurnRule rule, Variant v0, Variant v2)
{
    return {w, h, turn, rule, Orientations::Two, {v0, v0, v2, v2}};
}

// For shapes whose outline survives a quarter turn, so only the order of the squares changes. The
// type passed as self must be the entry's own index; turnClockwise() keeps the type it was given
// and does not read it.
constexpr Shape four(uint8_t w, uint8_t h, int8_t self, Variant v0, Variant v1, Variant v2, Variant v3)
{
    return {w, h, self, TurnRule::NextOrient, Orientations::Four, {v0, v1, v2, v3}};
}

// Paired bars need one type of each rule for four turns to come home. From type 1, direction 0,
// the turns give 2/0, 1/2, 2/2 and 1/0 again: type 1 keeps the direction and type 2 flips it.
constexpr TurnRule K = TurnRule::Keep;
constexpr TurnRule F = TurnRule::Flip;

// The position in the list is the type number, and the turn fields refer to it, so inserting or
// reordering rows renumbers the shapes. With too few rows the remainder would be zero-filled
// without an error.
constexpr std::array<Shape, kTypeCount> kShapes = {{
    /* 0 */ one(1, 1, -1, V({{0, 0}}, 0, 0)),
    /* 1 */ two(1, 2, 2, K, V({{0, 0}, {-1, 0}}, 0, 32), V({{0, 0}, {1, 0}}, 0, -32)),
    /* 2 */ two(2, 1, 1, F, V({{0, 0}, {0, -1}}, 32, 0), V({{0, 0}, {0, 1}}, -32, 0)),
    /* 3 */ one(2, 2, 4, V({{0, 0}, {-1, 0}, {-1, 1}}, -32, 32)),
    /* 4 */ one(2, 2, 5, V({{0, 0}, {0, -1}, {-1, -1}}, 32, 32)),
    /* 5 */ one(2, 2, 6, V({{0, 0}, {1, 0}, {1, -1}}, 32, -32)),
    /* 6 */ one(2, 2, 3, V({{0, 0}, {0, 1}, {1, 1}}, -32, -32)),
    /* 7 */ two(1, 3, 8, K, V({{0, 0}, {-1, 0}, {-2, 0}}, 0, 65), V({{0, 0}, {1, 0}, {2, 0}}, 0, -65)),
    /* 8 */ two(3, 1, 7, F, V({{0, 0}, {0, -1}, {0, -2}}, 65, 0), V({{0, 0}, {0, 1}, {0, 2}}, -65, 0)),
    /* 9 */
    four(2, 2, 9, V({{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}, -32, 32),
         V({{0, 0}, {-1, 0}, {-1, -1}, {0, -1}}, 32, 32), V({{0, 0}, {0, -1}, {1, -1}, {1, 0}}, 32, -32),
         V({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, -32, -32)),
    /* 10 */
    two(1, 4, 11, K, V({{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}}, 0, 97.5f),
        V({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, -97.5f)),
    /* 11 */
    two(4, 1, 10, F, V({{0, 0}, {0, -1}, {0, -2}, {0, -3}}, 97.5f, 0),
        V({{0, 0}, {0, 1}, {0, 2}, {0, 3}}, -97.5f, 0)),
    /* 12 */
    two(5, 1, 41, F, V({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, -130, 0),
        V({{0, 0}, {0, -1}, {0, -2}, {0, -3}, {0, -4}}, 130, 0)),
    /* 13 */ one(3, 3, 14, V({{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}}, -65, 65)),
    /* 14 */ one(3, 3, 15, V({{0, 0}, {-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}}, 65, 65)),
    /* 15 */ one(3, 3, 16, V({{0, 0}, {0, -1}, {0, -2}, {1, -2}, {2, -2}}, 65, -65)),
    /* 16 */ one(3, 3, 13, V({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, -65, -65)),
    /* 17 */
    four(3, 3, 17, V({{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}, {-1, 0}, {-1, 1}}, -65, 65),
         V({{0, 0}, {-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {0, -1}, {-1, -1}}, 65, 65),
         V({{0, 0}, {0, -1}, {0, -2}, {1, -2}, {2, -2}, {2, -1}, {2, 0}, {1, 0}, {1, -1}}, 65, -65),
         V({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {1, 1}}, -65, -65)),
    /* 18 */ one(3, 2, 19, V({{0, 0}, {-1, 0}, {-1, 1}, {-1, 2}}, -65, 32)),
    /* 19 */ one(2, 3, 20, V({{0, 0}, {0, -1}, {-1, -1}, {-2, -1}}, 32, 65)),
    /* 20 */ one(3, 2, 21, V({{0, 0}, {1, 0}, {1, -1}, {1, -2}}, 65, -32)),
    /* 21 */ one(2, 3, 18, V({{0, 0}, {0, 1}, {1, 1}, {2, 1}}, -32, -65)),
    /* 22 */ one(3, 2, 23, V({{0, 0}, {-1, 0}, {-1, -1}, {-1, -2}}, 65, 32)),
    /* 23 */ one(2, 3, 24, V({{0, 0}, {0, -1}, {1, -1}, {2, -1}}, 32, -65)),
    /* 24 */ one(3, 2, 25, V({{0, 0}, {1, 0}, {1, 1}, {1, 2}}, -65, -32)),
    /* 25 */ one(2, 3, 22, V({{0, 0}, {0, 1}, {-1, 1}, {-2, 1}}, -32, 65)),
    /* 26 */
    two(3, 2, 27, F, V({{0, 0}, {0, 1}, {0, 2}, {-1, 0}, {-1, 1}, {-1, 2}}, -65, 32),
        V({{0, 0}, {0, -1}, {0, -2}, {1, 0}, {1, -1}, {1, -2}}, 65, -32)),
    /* 27 */
    two(2, 3, 26, K, V({{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, -32, -65),
        V({{0, 0}, {-1, 0}, {-2, 0}, {0, -1}, {-1, -1}, {-2, -1}}, 32, 65)),
    /* 28 */ one(3, 2, 29, V({{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}}, 0, 32)),
    /* 29 */ one(2, 3, 30, V({{0, 0}, {1, -1}, {0, -1}, {-1, -1}}, 32, 0)),
    /* 30 */ one(3, 2, 31, V({{0, 0}, {1, 1}, {1, 0}, {1, -1}}, 0, -32)),
    /* 31 */ one(2, 3, 28, V({{0, 0}, {-1, 1}, {0, 1}, {1, 1}}, -32, 0)),
    /* 32 */ one(2, 3, 33, V({{0, 0}, {-1, 0}, {-1, 1}, {-2, 1}}, -32, 65)),
    /* 33 */ one(3, 2, 34, V({{0, 0}, {0, -1}, {-1, -1}, {-1, -2}}, 65, 32)),
    /* 34 */ one(2, 3, 35, V({{0, 0}, {1, 0}, {1, -1}, {2, -1}}, 32, -65)),
    /* 35 */ one(3, 2, 32, V({{0, 0}, {0, 1}, {1, 1}, {1, 2}}, -65, -32)),
    /* 36 */
    four(3, 3, 36, V({{0, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 0, 0),
         V({{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}, 0, 0),
         V({{0, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}, 0, 0),
         V({{0, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}}, 0, 0)),
    /* 37 */ one(3, 2, 38, V({{0, 0}, {-1, 0}, {-1, 1}, {-1, 2}, {0, 2}}, -65, 32)),
    /* 38 */ one(2, 3, 39, V({{0, 0}, {0, -1}, {-1, -1}, {-2, -1}, {-2, 0}}, 32, 65)),
    /* 39 */ one(3, 2, 40, V({{0, 0}, {1, 0}, {1, -1}, {1, -2}, {0, -2}}, 65, -32)),
    /* 40 */ one(2, 3, 37, V({{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}, -32, -65)),
    /* 41 */
    two(1, 5, 12, K, V({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0, -130),
        V({{0, 0}, {-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}, 0, 130)),
}};

} // namespace

bool isValidType(int type)
{
    return type >= 0 && type < kTypeCount;
}

const Shape& shape(int type)
{
    return kShapes[static_cast<size_t>(type)];
}

int normaliseDirection(int type, int direction)
{
    // The mask wraps any integer into 0 to 3: 5 becomes 1 and -1 becomes 3. For a two-orientation
    // type both of those then become 0. The type is checked before the lookup, so an invalid one
    // only gets the mask.
    direction &= 3;
    if (isValidType(type) && shape(type).orientations == Orientations::Two && (direction & 1))
        return 0;
    return direction;
}

const Variant& variant(int type, int direction)
{
    return shape(type).variants[static_cast<size_t>(direction & 3)];
}

// The span points into the constant table, so it stays valid for the whole run, and it covers just
// the squares in use: three of the nine slots for type 3. The type must be valid.
std::span<const Offset> squares(int type, int direction)
{
    const Variant& v = variant(type, direction);
    return {v.squares.data(), v.count};
}

Turned turnClockwise(int type, int direction)
{
    if (!isValidType(type))
        return {type, direction};
    const Shape& s = shape(type);
    switch (s.rule) {
    case TurnRule::None:
        return {type, direction};
    case TurnRule::NextOrient:
        // The mask closes the circle, taking direction 3 back to 0.
        return {type, (direction + 1) & 3};
    case TurnRule::Flip:
        // Only 0 and 2 swap; an odd direction passes through unchanged.
        return {s.turn, direction == 0 ? 2 : direction == 2 ? 0 : direction};
    case TurnRule::Keep:
        break;
    }
    return {s.turn, direction};
}

// Turns the offset about the head, then adds the head. With the head at (4, 4) and the offset (-1,
// 2), modes 0 to 3 give (3, 6), (6, 5), (5, 2) and (2, 3). Nothing is checked against the board,
// so a result can be negative or beyond the edge and the caller has to test it.
Offset place(Offset head, Offset square, int mode)
{
    const int r = square.row;
    const int c = square.col;
    switch (mode & 3) {
    case 1:
        // The sums are computed as int, and a braced initialiser refuses to narrow them, hence the
        // casts.
        return {static_cast<int8_t>(head.row + c), static_cast<int8_t>(head.col - r)};
    case 2:
        return {static_cast<int8_t>(head.row - r), static_cast<int8_t>(head.col - c)};
    case 3:
        return {static_cast<int8_t>(head.row - c), static_cast<int8_t>(head.col + r)};
    default:
        return {static_cast<int8_t>(head.row + r), static_cast<int8_t>(head.col + c)};
    }
}

} // namespace shapes
