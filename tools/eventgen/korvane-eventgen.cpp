// korvane-eventgen: writes the level files of the seven built-in events, as the build runs
// it into the package: "activity/event_%d.bin" and "activity/eventFixed_%d.txt" for event
// ids 1 to 7, with the trial games' win rate by tens of levels on the way. "event" writes
// the two files of one event of any id (a downloadable event's, to pack), "show" prints
// an event's boards as text, to look at them. The events are made side by side.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "eventgen/EventTrial.h"
#include "eventgen/GoalTuner.h"
#include "eventgen/LevelBuilder.h"

namespace {

using namespace eventgen;

// Closes before the check because buffered bytes may fail to reach the disk only then; a failed
// open shows up in the same check. The folder must exist, as ofstream does not create one.
bool writeFile(const std::string& path, const void* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", path.c_str());
        return false;
    }
    return true;
}

char cellChar(const EventLevel& level, int cell)
{
    // Indexed by kind, with 0 for an empty cell. Three of a basket's four cells therefore print as
    // a dot, and the one that holds kBasket prints as K.
    constexpr const char* kColours = ".ROYGCBP";
    const int8_t kind = level.square[size_t(cell)];
    if (kind >= 0 && kind <= 7)
        return kColours[kind];
    switch (kind) {
    case kGemA:
        return '1';
    case kGemB:
        return '2';
    case kGemC:
        return '3';
    case kSquirrel:
        return 'S';
    case kBasket:
        return 'K';
    default:
        return '?';
    }
}

void show(const EventLevel& level)
{
    std::printf("level %d mode %d goal %d targets", level.id, level.mode, level.scoreGoal);
    for (const Target& t : level.targets)
        std::printf(" %d/%d x%d", t.kind, t.category, t.count);
    std::printf(" fixed");
    for (const int type : level.fixedOrder)
        std::printf(" %d", type);
    std::printf("\n");
    // Row 0 is the bottom of the board, so the rows are printed in falling order.
    for (int row = kSide - 1; row >= 0; --row) {
        std::printf("  ");
        for (int col = 0; col < kSide; ++col) {
            const int cell = cellIndex(row, col);
            const int cover = level.cover[size_t(cell)];
            // Three characters a cell: piece, layers of cover, bubble. Kind 1 with a cover of 2
            // over a bubble prints as "R2o".
            std::printf("%c%c%c", cellChar(level, cell), cover ? char('0' + cover) : ' ',
                        level.under[size_t(cell)] ? 'o' : ' ');
        }
        std::printf("\n");
    }
}

// Gives the exit code 2, which keeps a wrong call apart from a failed read or write, which exits
// with 1.
int usage()
{
    std::fprintf(stderr, "usage: korvane-eventgen <out-folder> [pieces.json]\n"
                         "       korvane-eventgen event <id> <out-folder> [pieces.json]\n"
                         "       korvane-eventgen show <event 1-7> [level] [pieces.json]\n");
    return 2;
}

// Without a file the default supply is used. A file that cannot be loaded ends the program here;
// main calls this before it starts a thread or writes a level file.
levelgen::PieceSupply supplyFrom(const char* file)
{
    if (!file)
        return {};
    auto supply = levelgen::PieceSupply::fromFile(file);
    if (!supply) {
        std::fprintf(stderr, "%s\n", supply.error().text().c_str());
        std::exit(1);
    }
    return *supply;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "show") == 0) {
        const int event = std::atoi(argv[2]);
        // 0 stands for every level, and atoi also gives 0 for text that is no number. To name a
        // pieces file without choosing a level, pass 0 as the level.
        const int only = argc > 3 ? std::atoi(argv[3]) : 0;
        const levelgen::PieceSupply supply = supplyFrom(argc > 4 ? argv[4] : nullptr);
        std::vector<int> won;
        const std::vector<EventLevel> levels = buildEvent(event, supply, &won);
        for (const EventLevel& level : levels)
            if (!only || level.id == only) {
                show(level);
                // Level ids run from 1 and buildEvent appends one entry a level, so id - 1 finds
                // the right one. The games won were counted before the reach percentage and the
                // easing changed the goals.
                std::printf("  trial games won %d of %d, wanted %d%%\n", won[size_t(level.id - 1)],
                            kTrialsPerLevel, levelWinPercent(level.id));
                if (!only)
                    continue;
                // A single chosen level also gets eight games played for larger counts, on a copy
                // so that the level itself keeps its goals.
                EventLevel generous = level;
                // Four times the count, held at 99 to fit int8_t: 20 becomes 80, and 30 becomes 99
                // instead of 120.
                for (Target& t : generous.targets)
                    t.count = int8_t(std::min(99, t.count * 4));
                for (uint64_t seed = 1; seed <= 8; ++seed) {
                    const TrialResult r = playEventTrial(generous, supply, seed, kScoreCap);
                    std::printf("  trial %d: score %d moves %d collected %d %d %d\n", int(seed), r.score,
                                r.moves, r.collected[0], r.collected[1], r.collected[2]);
                }
            }
        return 0;
    }
    if (argc >= 4 && std::strcmp(argv[1], "event") == 0) {
        const int event = std::atoi(argv[2]);
        // Also refuses an id that is no number, since atoi gives 0. Ids above the built-in ones
        // pass, as buildEvent lends them a theme.
        if (event < 1)
            return usage();
        const std::vector<EventLevel> levels = buildEvent(event, supplyFrom(argc > 4 ? argv[4] : nullptr));
        const std::vector<uint8_t> records = encodeLevelFile(levels);
        const std::string fixed = encodeFixedOrders(levels);
        const std::string folder = argv[3], n = std::to_string(event);
        // The second file is not tried when the first one fails.
        return writeFile(folder + "/event_" + n + ".bin", records.data(), records.size()) &&
                       writeFile(folder + "/eventFixed_" + n + ".txt", fixed.data(), fixed.size())
                   ? 0
                   : 1;
    }
    if (argc != 2 && argc != 3)
        return usage();
    const std::string folder = argv[1];
    const levelgen::PieceSupply supply = supplyFrom(argc == 3 ? argv[2] : nullptr);
    // One slot for each event in arrays that never grow: each worker writes only its own slots, so
    // no lock is needed, and the supply they share is const.
    std::array<std::vector<EventLevel>, kBuiltInEvents> events;
    std::array<std::vector<int>, kBuiltInEvents> won;
    std::vector<std::thread> workers;
    // The lambda copies event, because the loop changes it while threads are starting; what it
    // takes by reference lives until after the joins.
    for (int event = 1; event <= kBuiltInEvents; ++event)
        workers.emplace_back(
            [&, event] { events[size_t(event - 1)] = buildEvent(event, supply, &won[size_t(event - 1)]); });
    // The slots may be read only once all workers have ended.
    for (std::thread& w : workers)
        w.join();
    // Files are written in id order by this thread alone, and the first failure ends the run,
    // leaving later events unwritten.
    for (int event = 1; event <= kBuiltInEvents; ++event) {
        const std::vector<EventLevel>& levels = events[size_t(event - 1)];
        const std::vector<uint8_t> records = encodeLevelFile(levels);
        const std::string fixed = encodeFixedOrders(levels);
        const std::string n = std::to_string(event);
        if (!writeFile(folder + "/event_" + n + ".bin", records.data(), records.size()) ||
            !writeFile(folder + "/eventFixed_" + n + ".txt", fixed.data(), fixed.size()))
            return 1;
    }
    std::printf("trial games won, by tens of levels:");
    // Each step covers ten levels of every event: ten = 2 reads entries 20 to 29, which are levels
    // 21 to 30.
    for (int ten = 0; ten < kLevelsPerEvent / 10; ++ten) {
        int sum = 0;
        for (const auto& w : won)
            for (int i = 0; i < 10; ++i)
                sum += w[size_t(ten * 10 + i)];
        // With 7 events and 24 trials a level, a step holds 7 * 10 * 24 = 1680 games; 1000 won
        // prints as 59%, rounded down.
        std::printf(" %d%%", sum * 100 / (kBuiltInEvents * 10 * kTrialsPerLevel));
    }
    std::printf("\n");
    return 0;
}
