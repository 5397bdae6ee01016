#include "eventgen/Curriculum.h"

namespace eventgen {
namespace {

constexpr uint16_t S = kScore, J1 = kJewel1, J2 = kJewel2, J3 = kJewel3, I = kIce, X = kFirst, Y = kSecond,
                   Z = kThird, L = kLesson;

// Levels 1..30 introduce one thing at a time; 31..80 are five rounds of ten mixes, the
// last three with one score level fewer.
constexpr std::array<uint16_t, kLevelsPerEvent> kLevels = {{
    // 1..4 the score goal
    S | L,
    S,
    S,
    S,
    // 5..8 target jewels
    J1 | L,
    J1,
    J1,
    J2,
    // 9..12 ice
    S | I | L,
    J1 | I,
    S | I,
    J2 | I,
    // 13..18 the first special
    X | L,
    X,
    X,
    X | I,
    X | J1,
    X,
    // 19..24 the second
    Y | L,
    Y,
    Y | I,
    Y | J1,
    Y | X,
    Y,
    // 25..30 the third
    Z | L,
    Z,
    Z | I,
    Z | J1,
    Z | X,
    Z | Y,
    // 31..80
    S | I,
    J2 | I,
    X | Y,
    Z | J1,
    X | Z,
    Y | Z | I,
    J1 | X | Y,
    S | I,
    J3,
    X | Y | Z,
    S | I,
    J2 | I,
    X | Y,
    Z | J1,
    X | Z,
    Y | Z | I,
    J1 | X | Y,
    S | I,
    J3,
    X | Y | Z,
    S | I,
    J2 | I,
    X | Y,
    Z | J1,
    X | Z,
    Y | Z | I,
    J1 | X | Y,
    J1 | I,
    J3,
    X | Y | Z,
    S | I,
    J2 | I,
    X | Y,
    Z | J1,
    X | Z,
    Y | Z | I,
    J1 | X | Y,
    J1 | I,
    J3,
    X | Y | Z,
    S | I,
    J2 | I,
    X | Y,
    Z | J1,
    X | Z,
    Y | Z | I,
    J1 | X | Y,
    J1 | I,
    J3,
    X | Y | Z,
}};

using Sp = Special;
// Seeds, palettes (1 red, 2 orange, 3 yellow, 4 green, 5 cyan, 6 blue, 7 purple) and the
// order of the specials of the seven built-in events.
constexpr std::array<EventTheme, kBuiltInEvents> kThemes = {{
    {0x4b6f76616e652d31ull, {4, 5, 6, 3}, {Sp::Bubbles, Sp::Squirrels, Sp::Baskets}},
    {0x4b6f76616e652d32ull, {1, 2, 3, 7}, {Sp::Squirrels, Sp::Baskets, Sp::Bubbles}},
    {0x4b6f76616e652d33ull, {5, 6, 7, 4}, {Sp::Baskets, Sp::Bubbles, Sp::Squirrels}},
    {0x4b6f76616e652d34ull, {7, 1, 3, 5}, {Sp::Bubbles, Sp::Baskets, Sp::Squirrels}},
    {0x4b6f76616e652d35ull, {2, 3, 4, 1}, {Sp::Squirrels, Sp::Bubbles, Sp::Baskets}},
    {0x4b6f76616e652d36ull, {6, 7, 5, 2}, {Sp::Baskets, Sp::Squirrels, Sp::Bubbles}},
    {0x4b6f76616e652d37ull, {4, 2, 6, 7}, {Sp::Bubbles, Sp::Squirrels, Sp::Baskets}},
}};

} // namespace

uint16_t levelFeatures(int level)
{
    if (level < 1 || level > kLevelsPerEvent)
        return kScore;
    return kLevels[size_t(level - 1)];
}

int levelDifficulty(int level)
{
    const int base = (level - 1) * 1000 / (kLevelsPerEvent - 1);
    // A lesson is gentler than the level before it, so the new thing is met at ease.
    return levelFeatures(level) & kLesson ? base / 2 : base;
}

int levelWinPercent(int level)
{
    return kWinPercent.at(levelDifficulty(level));
}

const EventTheme& eventTheme(int eventId)
{
    const int i = eventId < 1 ? 0 : (eventId - 1) % kBuiltInEvents;
    return kThemes[size_t(i)];
}

} // namespace eventgen
