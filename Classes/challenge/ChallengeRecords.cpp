// The three record layouts, field by field in file order.
#include "challenge/ChallengeRecords.h"

#include <algorithm>
#include <cmath>

#include "framework/helper/ByteRecord.h"
#include "game/board/ShapeTable.h"

namespace challenge {

namespace {

bool isDayOfItsMonth(int year, int month, int day)
{
    return month >= 1 && month <= kMonthsInYear && day >= 1 && day <= daysInMonth(year, month);
}

constexpr int kMaxColour = 7;
// A packaged square's byte gives a cover value of at most 9 (its last digit).
constexpr int kMaxCoverValue = 9;
// Far above what any game scores; a score beyond it is junk, not play.
constexpr int32_t kMaxScore = 100'000'000;

// The ranges of a level in progress: each plane's value within what the board writes and
// the catalogue gives (0 for no square), each slot either empty (type and colour both -1)
// or a piece (a shape of the table in a colour 1 to 7), a score from 0.
bool isSquare(int cover, int colour)
{
    return cover >= 0 && cover <= kMaxCoverValue && colour >= 0 && colour <= kMaxColour;
}

constexpr int kEmptySlot = -1;

bool isSlot(int type, int colour)
{
    if (type == kEmptySlot || colour == kEmptySlot)
        return type == colour;
    return type >= 0 && type < shapes::kTypeCount && colour >= 1 && colour <= kMaxColour;
}

bool isLevelInRange(const ChallengeInfo& level)
{
    if (level.score < 0 || level.score > kMaxScore)
        return false;
    for (size_t i = 0; i < level.covers.size(); ++i)
        if (!isSquare(level.covers[i], level.fileNums[i]))
            return false;
    for (size_t i = 0; i < level.nextTypes.size(); ++i)
        if (!isSlot(level.nextTypes[i], level.nextFileNums[i]))
            return false;
    return isSlot(level.holderType, level.holderFileNum);
}

// A month of the window, its stored count a count of days, and every progress a finite
// number of at least 0.
bool isMonthInRange(int year, int month, int storedCount, const std::array<float, kMaxDaysInMonth>& progress)
{
    if (year < kFirstYear || year > kLastYear || month < 1 || month > kMonthsInYear || storedCount < 0 ||
        storedCount > kMaxDaysInMonth)
        return false;
    return std::all_of(progress.begin(), progress.end(),
                       [](float p) { return std::isfinite(p) && p >= 0.f; });
}

} // namespace

void splitSquare(int value, int8_t& cover, int8_t& colour)
{
    cover = static_cast<int8_t>(value % 10);
    colour = static_cast<int8_t>(value / 10);
}

std::vector<CatalogueRecord> decodeLevels(std::span<const uint8_t> bytes)
{
    std::vector<CatalogueRecord> records;
    for (size_t at = 0; at + kLevelRecordSize <= bytes.size(); at += kLevelRecordSize) {
        ByteRecordReader in(bytes.subspan(at, kLevelRecordSize));
        CatalogueRecord record;
        record.monthKey = in.i32();
        record.day = in.i8();
        // A day its month does not have would name no cell of the calendar.
        if (!isDayOfItsMonth(record.monthKey / 100, record.monthKey % 100, record.day))
            continue;
        ChallengeInfo& info = record.info;
        info.key = dayKey(record.monthKey / 100, record.monthKey % 100, record.day);
        info.covers.resize(kChallengeSquares);
        info.fileNums.resize(kChallengeSquares);
        for (int i = 0; i < kChallengeSquares; ++i)
            splitSquare(in.i8(), info.covers[size_t(i)], info.fileNums[size_t(i)]);
        in.u8(); // not used
        info.score = in.i16();
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<uint8_t> encodeProgress(const std::vector<ChallengeCache>& months)
{
    ByteRecordWriter out;
    for (const ChallengeCache& month : months) {
        out.i16(month.year);
        out.i16(month.month);
        out.i16(month.finishCount);
        out.i16(0); // reserved
        for (const float p : month.progress)
            out.f32(p);
    }
    return out.bytes();
}

std::vector<ChallengeCache> decodeProgress(std::span<const uint8_t> bytes, size_t count)
{
    std::vector<ChallengeCache> months;
    size_t read = 0;
    for (size_t at = 0; read < count && at + kProgressRecordSize <= bytes.size(); at += kProgressRecordSize) {
        ByteRecordReader in(bytes.subspan(at, kProgressRecordSize));
        ChallengeCache month;
        month.year = in.i16();
        month.month = in.i16();
        const int storedCount = in.i16(); // counted again below
        in.i16();
        for (float& p : month.progress)
            p = in.f32();
        ++read;
        if (!isMonthInRange(month.year, month.month, storedCount, month.progress))
            continue;
        month.finishCount = static_cast<int16_t>(month.countFinished());
        months.push_back(month);
    }
    return months;
}

std::vector<uint8_t> encodeLevelFile(const ChallengeInfo& level)
{
    ByteRecordWriter out;
    out.i32(level.score);
    for (const int8_t v : level.fileNums)
        out.i8(v);
    for (const int8_t v : level.covers)
        out.i8(v);
    for (const int32_t v : level.nextTypes)
        out.i16(v);
    out.i16(level.holderType);
    for (const int32_t v : level.nextFileNums)
        out.i16(v);
    out.i16(level.holderFileNum);
    return out.bytes();
}

bool decodeLevelFile(std::span<const uint8_t> bytes, ChallengeInfo& level)
{
    if (bytes.size() < kLevelFileSize)
        return false;
    ByteRecordReader in(bytes.first(kLevelFileSize));
    level.score = in.i32();
    level.fileNums.assign(kChallengeSquares, 0);
    level.covers.assign(kChallengeSquares, 0);
    for (int8_t& v : level.fileNums)
        v = in.i8();
    for (int8_t& v : level.covers)
        v = in.i8();
    level.nextTypes.assign(kChallengeTraySlots, -1);
    level.nextFileNums.assign(kChallengeTraySlots, -1);
    for (int32_t& v : level.nextTypes)
        v = in.i16();
    level.holderType = in.i16();
    for (int32_t& v : level.nextFileNums)
        v = in.i16();
    level.holderFileNum = in.i16();
    if (isLevelInRange(level))
        return true;
    level = ChallengeInfo{};
    return false;
}

} // namespace challenge
