// The three record layouts, field by field in file order.
#include "challenge/ChallengeRecords.h"

#include <cmath>

#include "game/board/ByteRecord.h"

namespace challenge {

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
    for (size_t at = 0; months.size() < count && at + kProgressRecordSize <= bytes.size();
         at += kProgressRecordSize) {
        ByteRecordReader in(bytes.subspan(at, kProgressRecordSize));
        ChallengeCache month;
        month.year = in.i16();
        month.month = in.i16();
        in.i16(); // the stored count: counted again below
        in.i16();
        for (float& p : month.progress) {
            p = in.f32();
            if (!std::isfinite(p))
                p = 0.f;
        }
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
    return true;
}

} // namespace challenge
