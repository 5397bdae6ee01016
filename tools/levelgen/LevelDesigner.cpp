// Choosing and scoring each day's board. A board must take every shape at the start, so
// no first tray can find the game stuck. Everything is drawn from one seeded stream per
// day and the trials are integer games, so the files come out byte for byte the same on
// every machine.
#include "levelgen/LevelDesigner.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "levelgen/BoardDecoration.h"
#include "levelgen/LevelCalendar.h"
#include "levelgen/LevelPlayer.h"
#include "levelgen/LevelRandom.h"

namespace levelgen {
namespace {

constexpr int kVariantTries = 24;
// A day's board carries one ornament, or at times two.
constexpr int kSecondOrnamentPercent = 35;
constexpr uint16_t kFullRow = (1u << kSide) - 1;
constexpr int kMaxShift = 1;
constexpr int kIceBase = 1; // a square's cover value is its ice layers + 1
constexpr size_t kTrialThreads = 4;

using Plane = std::array<int8_t, kCells>;

// One of the eight turns and mirrors of the square: bit 2 swaps rows and columns, bit 1
// turns rows upside down, bit 0 mirrors columns.
int transformed(int index, int symmetry)
{
    int row = index / kSide, col = index % kSide;
    if (symmetry & 4)
        std::swap(row, col);
    if (symmetry & 2)
        row = kSide - 1 - row;
    if (symmetry & 1)
        col = kSide - 1 - col;
    return row * kSide + col;
}

struct Variant {
    Plane squares{};
    BoardShape shape{}; // the occupied squares: what the player plays
};

// How a day wears its palette: role a and b may swap colours (so a motif that no turn
// changes still has more than one face), and icy squares take the day's layers.
struct Dressing {
    const Palette* palette = nullptr;
    bool swapped = false;
    int iceLayers = 0;

    [[nodiscard]] int8_t square(int role, bool icy) const
    {
        int r = role - 1;
        if (swapped && r < 2)
            r = 1 - r;
        const int colour = palette->colours[size_t(r)];
        return int8_t(colour * 10 + (icy ? iceLayers : 0) + kIceBase);
    }
};

void put(Variant& v, int index, int8_t square)
{
    v.squares[size_t(index)] = square;
    v.shape[size_t(index / kSide)] = uint16_t(v.shape[size_t(index / kSide)] | (1u << (index % kSide)));
}

void take(Variant& v, int index)
{
    v.squares[size_t(index)] = 0;
    v.shape[size_t(index / kSide)] = uint16_t(v.shape[size_t(index / kSide)] & ~(1u << (index % kSide)));
}

Variant dress(const Motif& motif, const Dressing& dressing, int symmetry, LevelRandom& random)
{
    std::array<int, kCells> at{};
    int minRow = kSide, maxRow = -1, minCol = kSide, maxCol = -1;
    for (int i = 0; i < kCells; ++i) {
        at[size_t(i)] = transformed(i, symmetry);
        if (motif.role[size_t(i)]) {
            minRow = std::min(minRow, at[size_t(i)] / kSide),
            maxRow = std::max(maxRow, at[size_t(i)] / kSide);
            minCol = std::min(minCol, at[size_t(i)] % kSide),
            maxCol = std::max(maxCol, at[size_t(i)] % kSide);
        }
    }
    const int dRow = random.range(std::max(-kMaxShift, -minRow), std::min(kMaxShift, kSide - 1 - maxRow));
    const int dCol = random.range(std::max(-kMaxShift, -minCol), std::min(kMaxShift, kSide - 1 - maxCol));
    Variant v;
    for (int i = 0; i < kCells; ++i)
        if (motif.role[size_t(i)])
            put(v, at[size_t(i)] + dRow * kSide + dCol,
                dressing.square(motif.role[size_t(i)], motif.icy[size_t(i)]));
    return v;
}

// Adds one ornament, or cuts one out: the first, in a random order, that has a place to
// go, at one of its places; false when none has.
bool decorate(Variant& v, const std::vector<Ornament>& ornaments, const Dressing& dressing,
              LevelRandom& random)
{
    std::vector<int> order(ornaments.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = int(k);
    for (size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[random.below(uint32_t(k))]);
    for (const int k : order) {
        const Ornament& ornament = ornaments[size_t(k)];
        const auto places = ornamentPlaces(v.shape, ornament);
        if (places.empty())
            continue;
        for (const PlacedSquare& p : places[random.below(uint32_t(places.size()))]) {
            if (ornament.cut)
                take(v, p.index);
            else
                put(v, p.index, dressing.square(p.role, p.icy));
        }
        return true;
    }
    return false;
}

bool hasFullLine(const BoardShape& shape)
{
    uint16_t allRows = kFullRow;
    for (const uint16_t row : shape) {
        if (row == kFullRow)
            return true;
        allRows = uint16_t(allRows & row);
    }
    return allRows != 0;
}

TrialBoard trialBoard(const Plane& squares)
{
    TrialBoard board;
    for (int i = 0; i < kCells; ++i) {
        if (!squares[size_t(i)])
            continue;
        board.rows[size_t(i / kSide)] = uint16_t(board.rows[size_t(i / kSide)] | (1u << (i % kSide)));
        board.ice[size_t(i)] = uint8_t(squares[size_t(i)] % 10 - kIceBase);
    }
    return board;
}

// The target a weekday's share of trial games reached, below the day's asked target; 0
// when even that share fell short of the weekday's least target.
int trialTarget(const Plane& squares, const WeekdayRule& rule, const LevelRecipe& recipe,
                const PieceSupply& supply, int asked, LevelRandom& random)
{
    const TrialBoard board = trialBoard(squares);
    std::vector<uint64_t> seeds;
    for (int t = 0; t < recipe.trials; ++t)
        seeds.push_back(random.next());
    // Each trial has its own seed, so sharing them out among threads changes nothing.
    std::vector<int> scores(seeds.size());
    std::vector<std::thread> workers;
    for (size_t w = 0; w < kTrialThreads; ++w)
        workers.emplace_back([&, w] {
            for (size_t t = w; t < seeds.size(); t += kTrialThreads)
                scores[t] = playTrial(board, supply, seeds[t], asked);
        });
    for (std::thread& worker : workers)
        worker.join();
    std::sort(scores.begin(), scores.end(), std::greater<>());
    const size_t reached = size_t((rule.reach * recipe.trials + 99) / 100);
    const int reachedScore = std::min(scores[std::max<size_t>(reached, 1) - 1], asked);
    const int target = reachedScore / recipe.targetStep * recipe.targetStep;
    return target >= rule.minTarget ? target : 0;
}

struct Day {
    int year, month, day;
};

// The boards already chosen. A new one is none of theirs turned, mirrored or shifted, and
// differs from every board of its own year by kSameYearApart squares (shapeDistance).
struct ShownBoards {
    std::set<BoardShape> canonical;
    std::map<int, std::vector<BoardShape>> byYear;

    [[nodiscard]] bool hasShown(const BoardShape& shape) const
    {
        return canonical.count(canonicalShape(shape)) != 0;
    }
    [[nodiscard]] bool isNew(const BoardShape& shape, int year) const
    {
        if (hasShown(shape))
            return false;
        const auto same = byYear.find(year);
        if (same != byYear.end())
            for (const BoardShape& other : same->second)
                if (shapeDistance(shape, other, kSameYearApart) < kSameYearApart)
                    return false;
        return true;
    }
    void add(const BoardShape& shape, int year)
    {
        canonical.insert(canonicalShape(shape));
        byYear[year].push_back(shape);
    }
};

std::vector<Day> daysOf(int firstYear, int lastYear)
{
    std::vector<Day> days;
    for (int y = firstYear; y <= lastYear; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= daysInMonth(y, m); ++d)
                days.push_back({y, m, d});
    return days;
}

} // namespace

assetc::Result<std::vector<DailyLevel>> designLevels(const LevelRecipe& recipe, const PieceSupply& supply,
                                                     int firstYear, int lastYear)
{
    std::array<std::vector<int>, kWeekdays> bands;
    for (int w = 0; w < kWeekdays; ++w) {
        const WeekdayRule& rule = recipe.weekdays[size_t(w)];
        for (int m = 0; m < int(recipe.motifs.size()); ++m)
            if (recipe.motifs[size_t(m)].cells >= rule.minCells &&
                recipe.motifs[size_t(m)].cells <= rule.maxCells)
                bands[size_t(w)].push_back(m);
        if (bands[size_t(w)].empty())
            return assetc::BuildError{"", "no motif has between " + std::to_string(rule.minCells) + " and " +
                                              std::to_string(rule.maxCells) + " squares for " + rule.name};
    }
    std::vector<int> lastShown(recipe.motifs.size(), -1);
    ShownBoards shown;
    std::vector<DailyLevel> levels;
    const std::vector<Day> days = daysOf(firstYear, lastYear);
    for (int n = 0; n < int(days.size()); ++n) {
        const Day& date = days[size_t(n)];
        DailyLevel level{date.year, date.month, date.day, weekdayFromMonday(date.year, date.month, date.day)};
        const WeekdayRule& rule = recipe.weekdays[size_t(level.weekday)];
        LevelRandom random(recipe.seed * 1000003u +
                           uint64_t(daysSinceEpoch(date.year, date.month, date.day)));
        // The motifs of the band, the longest unseen first; a random key breaks ties.
        std::vector<std::pair<std::pair<int, uint64_t>, int>> order;
        for (const int m : bands[size_t(level.weekday)])
            order.push_back({{lastShown[size_t(m)], random.next()}, m});
        std::sort(order.begin(), order.end());
        const int asked =
            random.range(rule.minTarget / recipe.targetStep, rule.maxTarget / recipe.targetStep) *
            recipe.targetStep;
        for (const auto& [key, m] : order) {
            const Motif& motif = recipe.motifs[size_t(m)];
            for (int tries = 0; tries < kVariantTries && !level.target; ++tries) {
                const int symmetry = motif.upright ? int(random.below(2)) : int(random.below(8));
                Dressing dressing;
                dressing.palette =
                    &recipe.palettes[size_t(motif.palettes[random.below(uint32_t(motif.palettes.size()))])];
                dressing.swapped = random.percent(50);
                if (random.percent(rule.icePercent))
                    dressing.iceLayers = random.range(rule.minIce, rule.maxIce);
                Variant v = dress(motif, dressing, symmetry, random);
                // The bare motif is shown once; after that each day's board wears ornaments.
                const bool bare = recipe.ornaments.empty() || (tries == 0 && !shown.hasShown(v.shape));
                const int ornaments = bare ? 0 : 1 + int(random.percent(kSecondOrnamentPercent));
                bool dressed = true;
                for (int k = 0; k < ornaments && dressed; ++k)
                    dressed = decorate(v, recipe.ornaments, dressing, random);
                const int squares = squaresOf(v.shape);
                if (!dressed || squares < rule.minSquares || squares > rule.maxSquares ||
                    hasFullLine(v.shape) || !shown.isNew(v.shape, date.year) ||
                    !fitsEveryShape(trialBoard(v.squares)))
                    continue;
                level.target = trialTarget(v.squares, rule, recipe, supply, asked, random);
                if (level.target) {
                    level.squares = v.squares;
                    level.motif = motif.name;
                    shown.add(v.shape, date.year);
                }
            }
            if (level.target) {
                lastShown[size_t(m)] = n;
                break;
            }
        }
        if (!level.target)
            return assetc::BuildError{"", "no board of " + rule.name + "'s motifs is new and reaches " +
                                              std::to_string(rule.minTarget) + " points on " +
                                              std::to_string(date.year) + "-" + std::to_string(date.month) +
                                              "-" + std::to_string(date.day)};
        levels.push_back(level);
    }
    return levels;
}

std::array<uint8_t, kRecordSize> encodeLevel(const DailyLevel& level)
{
    std::array<uint8_t, kRecordSize> record{};
    const uint32_t monthKey = uint32_t(level.year * 100 + level.month);
    for (int b = 0; b < 4; ++b)
        record[size_t(b)] = uint8_t(monthKey >> (8 * b));
    record[4] = uint8_t(level.day);
    for (int i = 0; i < kCells; ++i)
        record[size_t(5 + i)] = uint8_t(level.squares[size_t(i)]);
    record[106] = uint8_t(uint16_t(level.target));
    record[107] = uint8_t(uint16_t(level.target) >> 8);
    return record;
}

std::vector<uint8_t> encodeYear(const std::vector<DailyLevel>& levels, int year)
{
    std::vector<uint8_t> bytes;
    for (const DailyLevel& level : levels) {
        if (level.year != year)
            continue;
        const auto record = encodeLevel(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

} // namespace levelgen
