#include "game/board/ClassicSave.h"

#include <algorithm>
#include <cstring>

#include "framework/helper/ByteRecord.h"
#include "game/board/ShapeTable.h"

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

namespace {

constexpr uint8_t kMaxSquareByte = 7 + kStarMark;
constexpr uint8_t kShapeTypes = shapes::kTypeCount;
constexpr uint8_t kMaxColour = 7;
constexpr uint8_t kMaxSquares = shapes::kMaxSquares;

// A slot holding a piece: a shape of the table in a colour 1 to 7, with its square count
// and a star among its squares or none. Its direction byte is written but never read back
// (a piece comes back unturned), so any value of it is taken. A slot without a piece may
// hold anything: nothing of it is read.
bool isSlotInRange(const TraySlot& slot)
{
    return !slot.holdsPiece() ||
           (slot.type < kShapeTypes && slot.colour <= kMaxColour && slot.count >= 1 &&
            slot.count <= kMaxSquares && (slot.star == kNoStar || slot.star < slot.count));
}

// Squares of a colour 1 to 7 (with 10 more for a star; the colour digit is clamped, so 8 to
// 10 read as the nearest colour), a score from 0, a game-over byte of 0 or 1.
bool isInRange(const Record& record, uint8_t gameOverByte)
{
    return std::all_of(record.board.begin(), record.board.end(),
                       [](uint8_t b) { return b <= kMaxSquareByte; }) &&
           record.score >= 0 && std::all_of(record.tray.begin(), record.tray.end(), isSlotInRange) &&
           gameOverByte <= 1;
}

} // namespace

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
    const uint8_t gameOverByte = in.u8();
    record.gameOver = gameOverByte != 0;
    if (!in.ok() || !isInRange(record, gameOverByte))
        return std::nullopt;
    return record;
}

} // namespace classic_save
