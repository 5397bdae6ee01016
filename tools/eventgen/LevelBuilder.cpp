/*
 * Builds the levels of an event one by one, each from its own random stream, and hands each board
 * to the goal tuner. The constructor settles the level's targets and shuffles its colours; build
 * then draws a motif and puts specials, jewels and ice over it, each step keeping clear of what
 * earlier ones marked. Board, marks and counters are shared members, and goals come last because
 * they use the counts of what was really placed. Each random draw shifts the later ones of the
 * same level, so adding or moving a draw changes its board.
 */
#include "eventgen/LevelBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "eventgen/GoalTuner.h"
#include "eventgen/Motifs.h"

namespace eventgen {
namespace {

// Piece shape types the lessons hand out.
constexpr int kPieceLine2 = 2;
constexpr int kPieceLine3 = 8;
constexpr int kPieceLine4 = 11;
constexpr int kPieceSquare = 9;

// Share of a goal when two or three targets share the level, in percent.
constexpr int kShare[4] = {100, 100, 70, 55};
constexpr int kLessonMotifCells = 12;
constexpr int kMotifSlack = 6;
constexpr int kUpsideDownChance = 30;
constexpr int kBubbleOnSquareChance = 65;
constexpr int kDoubleIceChance = 40;
constexpr int kScoreStep = 50;
// Odd, so multiplying by it modulo 2^64 gives each level of an event a different stream seed.
constexpr uint64_t kLevelSeedStep = 0x9e3779b97f4a7c15ull;
// Levels a good player still lost too often, and the share (in percent) of their target counts kept.
struct EasedLevel {
    int event;
    int level;
    int keepPercent;
};
// Event 2, level 68 keeps 80 percent: a tuned count of 25 becomes 20.
constexpr EasedLevel kEasedLevels[] = {{2, 68, 80}, {7, 78, 80}};

int keptPercent(int eventId, int level)
{
    for (const EasedLevel& eased : kEasedLevels)
        if (eased.event == eventId && eased.level == level)
            return eased.keepPercent;
    return 100;
}

bool has(uint16_t features, uint16_t f)
{
    return (features & f) != 0;
}

} // namespace

// Keeps a reference to rng, which must outlive the builder.
LevelBuilder::LevelBuilder(int eventId, int level, levelgen::LevelRandom& rng)
    : difficulty_(levelDifficulty(level)), features_(levelFeatures(level)), rng_(rng)
{
    const EventTheme& theme = eventTheme(eventId);
    const Special slots[3] = {theme.order[0], theme.order[1], theme.order[2]};
    const uint16_t slotBits[3] = {kFirst, kSecond, kThird};
    for (int i = 0; i < 3; ++i) {
        if (!has(features_, slotBits[i]))
            continue;
        // The feature bits name slots, not specials; the theme's order decides which special a
        // slot brings.
        bubbles_ |= slots[i] == Special::Bubbles;
        squirrels_ |= slots[i] == Special::Squirrels;
        baskets_ |= slots[i] == Special::Baskets;
    }
    gemKindCount_ = has(features_, kJewel3)   ? 3
                    : has(features_, kJewel2) ? 2
                    : has(features_, kJewel1) ? 1
                                              : 0;
    goals_ = gemKindCount_ + int(bubbles_) + int(squirrels_) + int(baskets_);
    // A hard level outside the lessons that has one or two targets gets squirrels as a further
    // one. A level with no target is left out and stays a score level, since the mode below is
    // read from goals_.
    if (difficulty_ >= kStandingSquirrelsFrom && !has(features_, kLesson) && !squirrels_ && goals_ >= 1 &&
        goals_ <= 2) {
        squirrels_ = true;
        ++goals_;
    }
    out_.id = static_cast<int16_t>(level);
    out_.mode = goals_ == 0 ? kModeScore : kModeTargets;

    // The palette in an order of this level's own; roles a, b, c take its first three.
    colours_ = theme.palette;
    for (int i = 3; i > 0; --i)
        std::swap(colours_[size_t(i)], colours_[size_t(rng_.range(0, i))]);
}

// A basket writes kBasket in its lower-left cell alone. The other three look empty in square, and
// basketCell_ makes them count as filled.
bool LevelBuilder::occupied(int cell) const
{
    return out_.square[size_t(cell)] != kEmpty || basketCell_[size_t(cell)];
}

bool LevelBuilder::plain(int cell) const
{
    const int8_t kind = out_.square[size_t(cell)];
    return kind >= kRed && kind <= kPurple && !locked_[size_t(cell)];
}

// Takes the ice and the bubble along with the square, so clearing a cell can lower the number of
// bubbles on the board.
void LevelBuilder::clearCell(int cell)
{
    out_.square[size_t(cell)] = kEmpty;
    out_.cover[size_t(cell)] = 0;
    out_.under[size_t(cell)] = 0;
}

void LevelBuilder::drawMotif()
{
    // Sets aside four cells for each basket the curriculum gives, since a basket wipes what the
    // motif drew beneath it.
    int want = kMotifCells.at(difficulty_) - 4 * (baskets_ ? kBasketCount.at(difficulty_) : 0);
    if (has(features_, kLesson))
        want = std::min(want, kLessonMotifCells);
    std::vector<const Motif*> near;
    const Motif* best = nullptr;
    for (const Motif& m : motifs()) {
        const int gap = std::abs(motifCells(m) - want);
        if (gap <= kMotifSlack)
            near.push_back(&m);
        if (!best || gap < std::abs(motifCells(*best) - want))
            best = &m;
    }
    // Picks at random among motifs within 6 cells of the wanted size: 24 to 36 when 30 are wanted.
    // If none is that near, the closest is used, the earlier one on a tie.
    const Motif& motif = near.empty() ? *best : *near[size_t(rng_.range(0, int(near.size()) - 1))];
    const bool flip = !has(features_, kLesson) && rng_.percent(kUpsideDownChance);
    for (int row = 0; row < kSide; ++row)
        for (int col = 0; col < kSide; ++col) {
            const char role = motifRole(motif, row, col, flip);
            if (role >= 'a' && role <= 'c')
                out_.square[size_t(cellIndex(row, col))] = colours_[size_t(role - 'a')];
        }
}

// The bottom row, nearly full, with a gap that the opening pieces fill; the new thing of
// the lesson lies in it, so the first clear shows what it does.
void LevelBuilder::layLessonRow()
{
    // Row 1 is cleared as well, because a lesson's basket stands on both rows.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < kSide; ++col)
            clearCell(cellIndex(row, col));
    std::vector<int> gap = {4, 5};
    std::vector<int> order = {kPieceLine2, kPieceSquare, kPieceLine3};
    const bool newSpecial = bubbles_ || squirrels_ || baskets_;
    if (!newSpecial && !gemKindCount_ && !has(features_, kIce)) {
        // Columns 3 to 6 are one gap for a line of four; the default gap, 4 and 5, takes a line of
        // two.
        gap = {3, 4, 5, 6};
        order = {kPieceLine4, kPieceSquare, kPieceLine3};
    } else if (bubbles_) {
        gap = {3, 4, 5, 6};
        order = {kPieceLine4, kPieceSquare, kPieceLine2};
    } else if (baskets_) {
        // The basket will fill columns 4 and 5, so the gap moves to the two ends, with a line of
        // two for each.
        gap = {0, 1, 8, 9};
        order = {kPieceLine2, kPieceLine2, kPieceSquare};
    } else if (has(features_, kIce)) {
        order = {kPieceLine2, kPieceLine2, kPieceSquare};
    }
    for (int col = 0; col < kSide; ++col) {
        const int cell = cellIndex(0, col);
        // The lock keeps mendFullLines from taking squares out of this row when a column through
        // it is full.
        locked_[size_t(cell)] = true;
        if (std::find(gap.begin(), gap.end(), col) == gap.end())
            out_.square[size_t(cell)] = colours_[size_t((col == 0 || col == 9) ? 1 : 0)];
    }
    if (gemKindCount_) {
        out_.square[size_t(cellIndex(0, 1))] = gemKinds_[0];
        out_.square[size_t(cellIndex(0, 8))] = gemKinds_[0];
    } else if (has(features_, kIce)) {
        // The gap is still empty here, so the check keeps ice to the squares that were laid.
        for (int col = 0; col < kSide; ++col)
            if (occupied(cellIndex(0, col)))
                out_.cover[size_t(cellIndex(0, col))] = 1;
    }
    // Columns 1 to 8, gap included, make the eight bubbles that build first counts. The ends stay
    // free for squirrels.
    if (bubbles_)
        for (int col = 1; col < kSide - 1; ++col)
            out_.under[size_t(cellIndex(0, col))] = 1;
    if (squirrels_) {
        out_.square[size_t(cellIndex(0, 0))] = kSquirrel;
        out_.square[size_t(cellIndex(0, 9))] = kSquirrel;
    }
    if (baskets_) {
        clearCell(cellIndex(0, 4));
        clearCell(cellIndex(0, 5));
        out_.square[size_t(cellIndex(0, 4))] = kBasket;
        for (const int cell : {cellIndex(0, 4), cellIndex(0, 5), cellIndex(1, 4), cellIndex(1, 5)}) {
            basketCell_[size_t(cell)] = true;
            locked_[size_t(cell)] = true;
        }
        basketCount_ = 1;
    }
    out_.fixedOrder = order;
}

void LevelBuilder::placeBaskets(int count)
{
    // One basket stands in the middle; pairs stand mirrored, a second pair above the first.
    struct Spot {
        int row;
        int col;
    };
    std::vector<Spot> spots;
    // With low at most 3, the upper pair starts no higher than row 7 and ends on row 8, and four
    // rows between the pairs keep the two-high baskets from touching.
    const int low = rng_.range(0, 3);
    if (count % 2)
        spots.push_back({count == 1 ? rng_.range(1, 5) : low + 4, 4});
    for (int pair = 0; pair < count / 2 && pair < 2; ++pair) {
        const int col = rng_.range(0, 2);
        spots.push_back({low + 4 * pair, col});
        // A basket is two cells wide, so its mirror starts at 8 - col: for col 1, cells 1 and 2
        // face cells 7 and 8.
        spots.push_back({low + 4 * pair, 8 - col});
    }
    for (const Spot& s : spots) {
        const int cells[4] = {cellIndex(s.row, s.col), cellIndex(s.row, s.col + 1),
                              cellIndex(s.row + 1, s.col), cellIndex(s.row + 1, s.col + 1)};
        if (std::any_of(std::begin(cells), std::end(cells), [&](int c) { return basketCell_[size_t(c)]; }))
            continue;
        for (const int c : cells) {
            // Removes the motif's square before the cell is marked; the marks then keep squirrels,
            // bubbles, jewels and ice off the basket.
            clearCell(c);
            basketCell_[size_t(c)] = true;
            locked_[size_t(c)] = true;
        }
        out_.square[size_t(cells[0])] = kBasket;
        ++basketCount_;
    }
}

void LevelBuilder::placeSquirrels(int count)
{
    // Squirrels come in pairs, so an odd count is rounded up. After 50 tries the board may hold
    // fewer than asked.
    for (int placed = 0, tries = 0; placed < count && tries < 50; ++tries) {
        const int row = rng_.range(0, 8);
        // Columns 0 to 3 mirror to 9 to 6, which leaves the two middle columns without squirrels.
        const int col = rng_.range(0, 3);
        const int cell = cellIndex(row, col);
        if (out_.square[size_t(cell)] == kSquirrel || basketCell_[size_t(cell)] ||
            basketCell_[size_t(mirror(cell))] || locked_[size_t(cell)])
            continue;
        for (const int c : {cell, mirror(cell)}) {
            clearCell(c);
            out_.square[size_t(c)] = kSquirrel;
            locked_[size_t(c)] = true;
        }
        placed += 2;
    }
}

void LevelBuilder::placeBubbles(int count)
{
    for (int tries = 0; bubbleCount_ < count && tries < 400; ++tries) {
        // The chance is drawn before the cell, and a cell of the other sort wastes the try. Where
        // 40 percent of the left half is filled, a try suits a square with 0.65 x 0.40 = 26
        // percent and an empty cell with 0.35 x 0.60 = 21 percent.
        const bool onSquare = rng_.percent(kBubbleOnSquareChance);
        const int cell = cellIndex(rng_.range(0, kSide - 1), rng_.range(0, kSide / 2 - 1));
        const int8_t kind = out_.square[size_t(cell)];
        if (out_.under[size_t(cell)] || basketCell_[size_t(cell)] || kind == kSquirrel)
            continue;
        if (onSquare != (kind != kEmpty))
            continue;
        // Each cell of the pair is checked by itself, so a blocked mirror cell leaves a single
        // bubble. A full pair can pass the count by one: asked for 7, the board may get 8.
        for (const int c : {cell, mirror(cell)}) {
            if (out_.under[size_t(c)] || basketCell_[size_t(c)] || out_.square[size_t(c)] == kSquirrel)
                continue;
            out_.under[size_t(c)] = 1;
            ++bubbleCount_;
        }
    }
}

void LevelBuilder::placeJewels(int kinds, int perKind)
{
    for (int k = 0; k < kinds; ++k) {
        const int onBoard = perKind / 3;
        // At most a third of the count starts on the board, in pairs. For 15, onBoard is 5 and the
        // loop stops at 4; for a count below 6 nothing is placed.
        for (int placed = 0, tries = 0; placed + 1 < onBoard && tries < 200; ++tries) {
            const int cell = cellIndex(rng_.range(0, kSide - 1), rng_.range(0, kSide / 2 - 1));
            if (!plain(cell) || !plain(mirror(cell)))
                continue;
            out_.square[size_t(cell)] = gemKinds_[size_t(k)];
            out_.square[size_t(mirror(cell))] = gemKinds_[size_t(k)];
            placed += 2;
        }
    }
}

void LevelBuilder::placeIce(int cells)
{
    const bool deep = difficulty_ >= kDoubleIceFrom;
    for (int placed = 0, tries = 0; placed < cells && tries < 300; ++tries) {
        const int cell = cellIndex(rng_.range(0, kSide - 1), rng_.range(0, kSide / 2 - 1));
        const int8_t kind = out_.square[size_t(cell)];
        const bool iceable = (plain(cell) || (kind >= kGemA && kind <= kGemC)) && !out_.cover[size_t(cell)];
        // Both cells must hold the same kind, so the mirrored ice cannot land on an empty cell or
        // a squirrel.
        if (!iceable || out_.square[size_t(mirror(cell))] != kind)
            continue;
        // Below kDoubleIceFrom no chance is drawn and the ice has one layer. Where both thresholds
        // are passed, about 60 percent of the pairs get one layer, 20 percent two and 20 percent
        // three.
        const int8_t layers = !deep || !rng_.percent(kDoubleIceChance)            ? 1
                              : difficulty_ >= kTripleIceFrom && rng_.percent(50) ? 3
                                                                                  : 2;
        out_.cover[size_t(cell)] = layers;
        out_.cover[size_t(mirror(cell))] = layers;
        placed += 2;
    }
}

// A board never starts with a full line: a plain jewel of the line goes, with its mirror.
void LevelBuilder::mendFullLines()
{
    // Starts over after each removal, since one cleared cell opens a row and a column at once and
    // other lines may no longer be full.
    for (bool mended = true; mended;) {
        mended = false;
        for (int line = 0; line < 2 * kSide && !mended; ++line) {
            const bool isRow = line < kSide;
            const int n = line % kSide;
            auto at = [&](int i) { return isRow ? cellIndex(n, i) : cellIndex(i, n); };
            bool full = true;
            for (int i = 0; i < kSide; ++i)
                full = full && occupied(at(i));
            if (!full)
                continue;
            for (int i = 0; i < kSide && !mended; ++i) {
                const int cell = at(rng_.range(0, kSide - 1));
                if (!plain(cell))
                    continue;
                clearCell(cell);
                if (plain(mirror(cell)))
                    clearCell(mirror(cell));
                mended = true;
            }
            // The random tries can all miss, so a scan in order finds a plain square if the line
            // has one. Otherwise mended stays false and the search goes on to the next line.
            for (int i = 0; i < kSide && !mended; ++i)
                if (plain(at(i))) {
                    clearCell(at(i));
                    mended = true;
                }
        }
    }
}

void LevelBuilder::setGoals()
{
    const int share = kShare[std::min(goals_, 3)];
    if (out_.mode == kModeScore) {
        const int goal = kScoreGoal.at(difficulty_);
        // Rounds to the nearest step: 1230 becomes 1255 / 50 * 50 = 1250.
        out_.scoreGoal = static_cast<int16_t>((goal + kScoreStep / 2) / kScoreStep * kScoreStep);
        return;
    }
    auto add = [&](int8_t kind, int8_t category, int count) {
        out_.targets.push_back({kind, category, static_cast<int8_t>(std::clamp(count, 1, 99))});
    };
    // With two targets the share is 70 percent, so a need of 40 becomes 28.
    const int perKind = std::max(2, kJewelNeed.at(difficulty_) * share / 100);
    for (int k = 0; k < gemKindCount_; ++k)
        add(gemKinds_[size_t(k)], kCategoryMain, perKind);
    // No share is taken here: build already cut the number placed, and the goal is what lies on
    // the board.
    if (bubbles_)
        add(kBubbleKind, kCategoryUnder, bubbleCount_);
    if (squirrels_)
        add(kSquirrelTarget, kCategoryMain, std::max(2, kSquirrelNeed.at(difficulty_) * share / 100));
    if (baskets_)
        add(kBasketTarget, kCategoryMain, kJewelsPerBasket * basketCount_);
}

// Call it once per builder: board, counters and targets gather in members, and a second call would
// add to them.
EventLevel LevelBuilder::build()
{
    // The target jewel kinds of this level, in an order of its own.
    int8_t gems[3] = {kGemA, kGemB, kGemC};
    for (int i = 2; i > 0; --i)
        std::swap(gems[i], gems[rng_.range(0, i)]);
    std::copy(std::begin(gems), std::end(gems), gemKinds_.begin());

    const int share = kShare[std::min(goals_, 3)];
    drawMotif();
    if (has(features_, kLesson))
        layLessonRow();
    else {
        if (baskets_)
            placeBaskets(std::max(1, kBasketCount.at(difficulty_) * share / 100));
        if (squirrels_)
            placeSquirrels(2 * kSquirrelPairs.at(difficulty_));
        else if (difficulty_ >= kStandingSquirrelsFrom) {
            // These squirrels stand on the board without being a target. The difficulty is
            // stretched so that kStandingSquirrelsFrom reads the scale at 0 and 1000 at 1000;
            // halfway between them reads it at 500.
            const Scale& pairs = out_.mode == kModeScore ? kScoreSquirrelPairs : kStandingSquirrelPairs;
            placeSquirrels(2 * pairs.at((difficulty_ - kStandingSquirrelsFrom) * 1000 /
                                        (1000 - kStandingSquirrelsFrom)));
        }
    }
    if (bubbles_ && !has(features_, kLesson))
        placeBubbles(std::max(2, kBubbleCount.at(difficulty_) * share / 100));
    else if (bubbles_)
        bubbleCount_ = 8;
    if (gemKindCount_ && !has(features_, kLesson))
        placeJewels(gemKindCount_, kJewelNeed.at(difficulty_) * share / 100);
    if (has(features_, kIce) && !has(features_, kLesson))
        placeIce(kIceCells.at(difficulty_) * share / 100);
    // Comes after all placing, as any special can complete a line, and before the goals, as it can
    // remove bubbles.
    mendFullLines();
    // Mending may have taken squares off bubbles; bubbles under empty cells still count.
    if (bubbles_) {
        // Counted afresh, because clearCell removes the bubble together with the square and the
        // running count may be too high.
        bubbleCount_ = 0;
        for (const int8_t u : out_.under)
            bubbleCount_ += u == 1;
    }
    setGoals();
    return out_;
}

std::vector<EventLevel> buildEvent(int eventId, const levelgen::PieceSupply& supply, std::vector<int>* won)
{
    // An event beyond the built-in ones wears the theme of one of them with its own levels.
    const uint64_t seed = eventTheme(eventId).seed ^ (eventId > kBuiltInEvents ? uint64_t(eventId) << 20 : 0);
    std::vector<EventLevel> levels;
    levels.reserve(kLevelsPerEvent);
    for (int level = 1; level <= kLevelsPerEvent; ++level) {
        // Every level draws from a stream of its own, so retuning one leaves the others be.
        levelgen::LevelRandom rng(seed ^ (uint64_t(level) * kLevelSeedStep));
        LevelBuilder builder(eventId, level, rng);
        EventLevel made = builder.build();
        // Squirrels may stand on a board that does not ask for them, so the squares are searched
        // and not the targets.
        const bool standing = std::count(made.square.begin(), made.square.end(), kSquirrel) > 0;
        const Scale& reach = made.mode == kModeScore ? kScoreReach
                             : standing              ? kSquirrelBoardReach
                                                     : kPlayerReach;
        // Each trial adds its small index to this seed, while the level number sits from bit 40
        // up, so no two levels share a trial seed.
        const TuneReport report = tuneGoals(made, supply, seed ^ (uint64_t(level) << 40),
                                            levelWinPercent(level), reach.at(levelDifficulty(level)));
        // Easing follows the tuning, so report.won does not reflect it. A score level has no
        // targets and passes through unchanged.
        for (Target& t : made.targets)
            t.count = int8_t(std::max(1, t.count * keptPercent(eventId, level) / 100));
        // Appended in level order, so the result of a level is at level - 1 only if the vector
        // came in empty.
        if (won)
            won->push_back(report.won);
        levels.push_back(std::move(made));
    }
    return levels;
}

} // namespace eventgen
