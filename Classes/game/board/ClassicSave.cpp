#include "game/board/ClassicSave.h"

#include <algorithm>
#include <cstring>

#include "game/board/ByteRecord.h"

namespace classic_save {

uint8_t encodeSquare(int colour, bool star)
{
    return static_cast<uint8_t>(std::clamp(colour, 1, 7) + (star ? kStarMark : 0));
}

Square decodeSquare(uint8_t byte)
{
    return {std::clamp(byte % kStarMark, 1, 7), byte >= kStarMark};
}

std::array<uint8_t, kRecordSize> encode(const Record& record)
{
    ByteRecordWriter out;
    out.raw(record.board);
    out.i32(record.score);
    for (const TraySlot& slot : record.tray) {
        for (const uint8_t b : {slot.type, slot.colour, slot.count, slot.star, slot.direction})
            out.u8(b);
    }
    out.u8(record.gameOver ? 1 : 0);
    std::array<uint8_t, kRecordSize> bytes{};
    std::memcpy(bytes.data(), out.bytes().data(), kRecordSize);
    return bytes;
}

std::optional<Record> decode(std::span<const uint8_t> bytes)
{
    if (bytes.size() != kRecordSize)
        return std::nullopt;
    ByteRecordReader in(bytes);
    Record record;
    in.raw(record.board);
    record.score = in.i32();
    for (TraySlot& slot : record.tray) {
        for (uint8_t* b : {&slot.type, &slot.colour, &slot.count, &slot.star, &slot.direction})
            *b = in.u8();
    }
    record.gameOver = in.u8() != 0;
    if (!in.ok())
        return std::nullopt;
    return record;
}

} // namespace classic_save
