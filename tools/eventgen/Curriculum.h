// Curriculum: what each of an event's 80 levels asks for. The score goal and the target
// jewels come first, then ice, then the three special squares of the event (bubbles,
// squirrels and baskets, in an order the event chooses), each introduced by a lesson
// level and then mixed with what came before; from level 31 on the levels combine them,
// asking more as they go. Also the goal sizes and the crowding of the board at every
// difficulty, and the seven events' palettes and seeds.
//
// It is data: the level builder turns one entry into a level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace eventgen {

inline constexpr int kLevelsPerEvent = 80;
inline constexpr int kBuiltInEvents = 7;

// What a level collects or meets. The three specials are named by their slot in the
// event's order (First, Second, Third) and mapped to bubbles, squirrels or baskets.
enum Feature : uint16_t {
    kScore = 1 << 0,
    kJewel1 = 1 << 1, // one kind of target jewel
    kJewel2 = 1 << 2, // two kinds
    kJewel3 = 1 << 3, // three kinds
    kIce = 1 << 4,
    kFirst = 1 << 5,
    kSecond = 1 << 6,
    kThird = 1 << 7,
    kLesson = 1 << 8, // the opening pieces show the new thing
};

enum class Special : uint8_t { Bubbles, Squirrels, Baskets };

struct EventTheme {
    uint64_t seed;
    std::array<int8_t, 4> palette; // jewel colours, the first two the main ones
    std::array<Special, 3> order;  // the specials in the order they are introduced
};

// The features of level 1..80.
uint16_t levelFeatures(int level);
// 0 (easiest) to 1000 (hardest).
int levelDifficulty(int level);
// The share of first tries that should win the level, in percent.
int levelWinPercent(int level);
const EventTheme& eventTheme(int eventId); // 1..7

// Goal sizes and crowding, each from its easiest to its hardest value.
struct Scale {
    int easy;
    int hard;
    [[nodiscard]] constexpr int at(int difficulty) const { return easy + (hard - easy) * difficulty / 1000; }
};
inline constexpr Scale kScoreGoal{400, 32000};
inline constexpr Scale kJewelNeed{4, 16};    // of one kind when it is the only target
inline constexpr Scale kBubbleCount{4, 30};  // bubbles on the board, all of them wanted
inline constexpr Scale kSquirrelNeed{3, 12}; // visits of the squirrels
inline constexpr Scale kBasketCount{1, 4};   // baskets, each wanted whole
inline constexpr Scale kIceCells{4, 18};     // iced squares
inline constexpr Scale kMotifCells{8, 48};   // squares the board starts with
inline constexpr Scale kSquirrelPairs{1, 3}; // squirrels stand in pairs; each stays for good
inline constexpr int kDoubleIceFrom = 450;   // difficulty from which ice may be two deep
inline constexpr int kTripleIceFrom = 800;   // ... and three deep
// The most a goal asks, whatever the trials allow: a level stays a level. A level that
// wants two or three kinds of gem shares the gems among them: a player collects all kinds
// at once, and three goals of the most would ask for far more than one.
inline constexpr std::array<int, 3> kMaxJewelNeed = {90, 70, 50}; // by how many kinds are wanted
// Visits of the squirrels, by how many targets the level has (all of them must be met).
inline constexpr std::array<Scale, 3> kMaxSquirrelVisits = {{{33, 60}, {27, 44}, {19, 40}}};
inline constexpr Scale kWinPercent{70, 3};
// A player who looks ahead and parks pieces keeps an open board open for as long as he
// likes, and gathers whatever the board gives in time; squirrels make him play for the
// lines through them. From this difficulty on, a level of one or two targets gets the
// squirrels to visit as well, and any other level three to five pairs standing in the way.
inline constexpr int kStandingSquirrelsFrom = 450;
inline constexpr Scale kStandingSquirrelPairs{3, 5};
// A score level has nothing to aim at but lines, so it gets the most standing in its way.
inline constexpr Scale kScoreSquirrelPairs{4, 6};
// The trial player is plain; a player who looks ahead, parks pieces and aims at the goals
// lasts far longer. Goals sized by the trials are grown by this much (in percent) for
// such a player, more as the levels get harder, and less on a board where squirrels
// stand for good, which ends even a good player's game.
inline constexpr Scale kPlayerReach{100, 600};
inline constexpr Scale kSquirrelBoardReach{100, 350};
// A score level asks what a good player scores: the trial player ends his game early on
// a board with squirrels standing in it, so his scores say little about a player who
// keeps the board open, and the curriculum's goal (kScoreGoal) is what bounds it.
inline constexpr Scale kScoreReach{100, 1200};

} // namespace eventgen
