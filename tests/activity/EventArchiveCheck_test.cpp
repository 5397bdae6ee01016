// What a downloaded event's archive must hold before it is accepted: its level file and
// fixed orders parse (the packaged ones do) with targets the board counts, and it carries
// no level file of another event, which would shadow a packaged set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "activity/EventArchiveCheck.h"
#include "activity/EventLevelCodec.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The packaged sets are read from the build tree, whose path is compiled in, so the package has to
// be there before these tests run.
const fs::path kPackaged = fs::path(KORVANE_BINARY_DIR) / "package/assets/activity";

std::string readText(const fs::path& path)
{
    // A path that cannot be opened gives an empty string, not an error, so a missing level file
    // shows up as a wrong size.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

Bytes packagedLevels(int event)
{
    // Read in binary mode and converted char by char; a negative char wraps modulo 256, so a
    // stored 0xff arrives as 255.
    const std::string text = readText(kPackaged / ("event_" + std::to_string(event) + ".bin"));
    return {text.begin(), text.end()};
}

TEST(EventArchiveCheck, EveryPackagedLevelFileAndFixedOrderPasses)
{
    for (int event = 1; event <= 7; ++event) {
        SCOPED_TRACE(event);
        const Bytes levels = packagedLevels(event);
        // Asserted because the checks below mean nothing on a missing or cut set. 80 records of
        // 316 bytes make 25280.
        ASSERT_EQ(levels.size(), 80 * event_codec::kRecordSize);
        EXPECT_EQ(event_codec::levelFileFault(levels), "");
        EXPECT_EQ(event_codec::fixedOrdersFault(
                      readText(kPackaged / ("eventFixed_" + std::to_string(event) + ".txt"))),
                  "");
    }
}

// Byte `offset` of level record `level` (1-based, in file order).
uint8_t& at(Bytes& file, int level, size_t offset)
{
    // Level 3, offset 0 is byte 2 * 316 = 632. The level is a position, not the stored id, so a
    // record is still found after its id has been spoiled. Nothing checks the bounds, and the
    // reference is lost once the vector reallocates.
    return file[size_t(level - 1) * event_codec::kRecordSize + offset];
}

// Offsets within one record. Target slot s has its kind at 6 + s, its category at 9 + s and its
// count at 12 + s. Each layer takes 100 bytes, indexed by row * 10 + col, so the cover of cell 45
// is byte 215 + 45 = 260.
constexpr size_t kTargets = 6, kCategories = 9, kCounts = 12, kUnder = 15, kSquares = 115, kCovers = 215;

// The first level of a packaged set that is a target level, and its first empty square.
int firstTargetLevel(const Bytes& file)
{
    for (int level = 1; level <= 80; ++level)
        if (file[size_t(level - 1) * event_codec::kRecordSize + 2] == 2)
            return level;
    // Positions start at 1, so 0 can stand for "none". Callers must assert on it, since level 0
    // would make at() index far outside the file.
    return 0;
}

TEST(EventArchiveCheck, ALevelFileWithAnythingOutOfItsRangesDoesNotParse)
{
    // Event 1 passes as packaged, so a fault found below comes from the damage a case does to its
    // copy.
    const Bytes good = packagedLevels(1);
    const int t = firstTargetLevel(good);
    ASSERT_GT(t, 0);
    // Finds a cell whose square byte is 0, leaving out the last column and the top row. A 2 x 2
    // basket headed there stays on the board, and cell + 1 is in the same row.
    const auto emptySquare = [&](const Bytes& file, int level) {
        for (size_t cell = 0; cell < 100; ++cell)
            if (file[size_t(level - 1) * event_codec::kRecordSize + kSquares + cell] == 0 && cell % 10 < 9 &&
                cell < 90)
                return cell;
        return size_t(0);
    };
    // The lambdas borrow good, t and emptySquare by reference and change just the copy they are
    // given. The 81-level case appends from good because a vector must not insert a range of its
    // own elements.
    const struct {
        const char* why;
        std::function<void(Bytes&)> spoil;
    } cases[] = {
        {"empty", [](Bytes& f) { f.clear(); }},
        {"a short tail", [](Bytes& f) { f.resize(f.size() + 5); }},
        {"81 levels", [&](Bytes& f) { f.insert(f.end(), good.begin(), good.begin() + 316); }},
        {"a level twice", [](Bytes& f) { at(f, 2, 0) = 1; }},
        {"level 0", [](Bytes& f) { at(f, 3, 0) = 0; }},
        {"mode 3", [](Bytes& f) { at(f, 4, 2) = 3; }},
        {"a score level without a goal", [](Bytes& f) { at(f, 1, 2) = 1, at(f, 1, 4) = 0, at(f, 1, 5) = 0; }},
        {"a target level without targets",
         [&](Bytes& f) {
             // Kinds and counts are both cleared in all three slots, because a count is kept by
             // its own value and not by the kind beside it.
             for (size_t s = 0; s < 3; ++s)
                 at(f, t, kTargets + s) = 0, at(f, t, kCounts + s) = 0;
         }},
        {"an unknown target kind", [&](Bytes& f) { at(f, t, kTargets) = 20; }},
        {"a gem in the bubbles' category",
         [&](Bytes& f) { at(f, t, kTargets) = 11, at(f, t, kCategories) = 0; }},
        {"a cover target", [&](Bytes& f) { at(f, t, kTargets) = 12, at(f, t, kCategories) = 2; }},
        {"a colour in category 7", [&](Bytes& f) { at(f, t, kTargets) = 5, at(f, t, kCategories) = 7; }},
        {"squirrel visits in category 3",
         [&](Bytes& f) { at(f, t, kTargets) = 52, at(f, t, kCategories) = 3; }},
        {"square kind 9", [&](Bytes& f) { at(f, 5, kSquares + emptySquare(f, 5)) = 9; }},
        {"square kind 92", [&](Bytes& f) { at(f, 5, kSquares + emptySquare(f, 5)) = 92; }},
        {"four layers of ice",
         [&](Bytes& f) {
             // The cell is looked up once, before anything is written: after the 3 is stored it is
             // no longer empty and a second search would find another one. The square under the
             // ice leaves the fourth layer as the only thing wrong.
             const size_t cell = emptySquare(f, 5);
             at(f, 5, kSquares + cell) = 3, at(f, 5, kCovers + cell) = 4;
         }},
        {"ice on an empty square", [&](Bytes& f) { at(f, 5, kCovers + emptySquare(f, 5)) = 1; }},
        {"an under layer of 2", [](Bytes& f) { at(f, 5, kUnder + 7) = 2; }},
        {"a basket off the board's edge", [](Bytes& f) { at(f, 5, kSquares + 99) = 53; }},
        {"a basket over a square",
         [&](Bytes& f) {
             // The basket takes cell, cell + 1, cell + 10 and cell + 11, so the 3 lies under its
             // second cell. As the basket fits on the board, the overlap is what has to be caught.
             const size_t cell = emptySquare(f, 5);
             at(f, 5, kSquares + cell) = 53, at(f, 5, kSquares + cell + 1) = 3;
         }},
        {"junk",
         [](Bytes& f) {
             // A fixed formula gives the same bytes on each run and keeps the length right, so the
             // contents must be refused. Bytes 0 and 1 become 0 and 187, a level id far outside 1
             // to 80.
             for (size_t i = 0; i < f.size(); ++i)
                 f[i] = uint8_t(i * 2654435761u >> 13);
         }},
    };
    for (const auto& c : cases) {
        Bytes file = good;
        c.spoil(file);
        EXPECT_NE(event_codec::levelFileFault(file), "") << c.why;
    }
}

// Every target the board counts is taken, with its count read as the game pairs them.
TEST(EventArchiveCheck, ALevelOfTargetsTheBoardCountsParses)
{
    const Bytes good = packagedLevels(1);
    const int t = firstTargetLevel(good);
    ASSERT_GT(t, 0);
    // Target level t with the slots' kinds, categories and counts.
    auto withTargets = [&](std::array<int, 3> kinds, std::array<int, 3> categories,
                           std::array<int, 3> counts) {
        // Starts from the sound set again, so the target slots of level t are all that differs
        // from the packaged file.
        Bytes file = good;
        for (size_t s = 0; s < 3; ++s)
            at(file, t, kTargets + s) = uint8_t(kinds[s]),
                                   at(file, t, kCategories + s) = uint8_t(categories[s]),
                                   at(file, t, kCounts + s) = uint8_t(counts[s]);
        return file;
    };
    for (int colour = 1; colour <= 7; ++colour)
        EXPECT_EQ(event_codec::levelFileFault(withTargets({colour, 0, 0}, {1, 0, 0}, {10, 0, 0})), "")
            << "jewels of colour " << colour;
    // Kinds {5} with counts {0, 7, 0} parse because zeros drop out before pairing: 5 goes with 7.
    // Counts {7, 0, 9} leave a second count with no kind, which is tolerated.
    const struct {
        const char* why;
        Bytes file;
    } cases[] = {
        {"gems, squirrel visits and bubbles", withTargets({11, 52, 1}, {1, 1, 0}, {5, 3, 4})},
        {"basket eggs in category 5", withTargets({54, 0, 0}, {5, 0, 0}, {4, 0, 0})},
        {"kinds and counts paired by their lists", withTargets({5, 0, 0}, {1, 0, 0}, {0, 7, 0})},
        {"a count beyond the kinds", withTargets({5, 0, 0}, {1, 0, 0}, {7, 0, 9})},
        {"a target level's unread score goal",
         [&] {
             Bytes f = good;
             at(f, t, 4) = 0xff, at(f, t, 5) = 0xff;
             return f;
         }()},
        {"a score level's unread targets",
         [&] {
             // Kind 99 in category 2 would be refused in a target level; with the mode set to 1
             // the slots are not looked at.
             Bytes f = withTargets({99, 0, 0}, {2, 0, 0}, {0, 0, 0});
             at(f, t, 2) = 1, at(f, t, 4) = 100;
             return f;
         }()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_codec::levelFileFault(c.file), "") << c.why;
}

TEST(EventArchiveCheck, FixedOrdersParseOnlyAsLevelsOfPieceShapes)
{
    // Both '|' and ',' part the pieces, and blanks, a newline and a final ';' are allowed. 41 is
    // the highest piece accepted here; 42 is refused below.
    for (const char* good : {"", "1|11,9,8;5|2,9,8", "1|11,9|8;", "1|0,41\n", " 3 | 1 , 2 "})
        EXPECT_EQ(event_codec::fixedOrdersFault(good), "") << good;
    // Levels 0 and 81 lie just outside the range, and a level may appear once. decodeFixedOrders
    // is laxer and reads a field without digits as 0, so such text has to be stopped by this
    // check.
    for (const char* bad : {"x|1", "0|1", "81|1", "3", "3|", "3|1,,2", "3|42", "3|-1", "3|1;3|2", "3|1;junk"})
        EXPECT_NE(event_codec::fixedOrdersFault(bad), "") << bad;
}

TEST(EventArchiveCheck, AnArchiveCarriesSoundLevelFilesOfItsOwnEventOnly)
{
    const korvane::test::TempFolder made;
    const fs::path folder = made.root();
    fs::create_directories(folder / "img");
    // The same sound levels go under both names, so when event_1.bin is refused its name is the
    // cause, not its contents.
    fs::copy_file(kPackaged / "event_3.bin", folder / "event_10.bin");
    fs::copy_file(kPackaged / "event_3.bin", folder / "event_1.bin");
    // Each unnamed stream closes at the end of its statement, so the text is on disk before any
    // check reads it.
    std::ofstream(folder / "eventFixed_10.txt") << "1|11,9,8";
    std::ofstream(folder / "eventFixed_11.txt") << "1|not a piece";
    std::ofstream(folder / "badge_10.png") << "art";
    const std::string at = folder.string() + "/";
    using Files = std::vector<std::string>;
    // ownLevels says whether the archive must bring its own level file. Nested names such as
    // img/event_1.bin shadow nothing and pass, while event_1.bin/levels makes a folder with a
    // packaged set's name and is refused.
    const struct {
        const char* why;
        Files files;
        bool ownLevels;
        bool accepted;
    } cases[] = {
        {"levels, orders and art", {"event_10.bin", "./eventFixed_10.txt", "badge_10.png"}, true, true},
        {"another event's levels", {"event_10.bin", "event_1.bin"}, true, false},
        {"another event's orders", {"event_10.bin", "eventFixed_11.txt"}, true, false},
        {"no levels of its own", {"badge_10.png"}, true, false},
        {"no levels, a random packaged set", {"badge_10.png"}, false, true},
        {"a folder in the place of levels", {"event_10.bin", "event_1.bin/levels"}, true, false},
        {"levels in a folder of their own", {"event_10.bin", "img/event_1.bin"}, true, true},
        {"a name only like another event's orders", {"event_10.bin", "eventFixed]11.txt"}, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_archive::faultOf(10, c.ownLevels, at, c.files).empty(), c.accepted) << c.why;

    // The level file is read from the folder: junk there is refused.
    std::ofstream(folder / "event_10.bin") << std::string(316, 'j');
    // This stays after the cases because it overwrites the level file they share. 316 bytes are
    // exactly one record, so the length is whole and the contents are at fault.
    EXPECT_NE(event_archive::faultOf(10, true, at, {"event_10.bin"}), "");
    // checkFor binds the event and the flag and returns a yes-or-no check, which has to agree with
    // faultOf.
    EXPECT_FALSE(event_archive::checkFor(10, true)(at, {"event_10.bin"}));
}

} // namespace
