// ClassicSave: the record of the classic game in progress, "SaveGame.data", 120 bytes:
// the board (100 bytes, row x 10 + col, colour 1..7 plus 10 for a star, 0 empty), the
// score (int32), three tray slots of five bytes (type, colour, square count, star index
// or 255, direction; FF 01 00 FF FF when empty) and the game-over byte. The codec needs
// no scene; GameLayerData fills and reads it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace classic_save {

inline constexpr size_t kRecordSize = 120;
inline constexpr size_t kBoardBytes = 100;
inline constexpr int kTraySlots = 3;
inline constexpr uint8_t kNoStar = 255;
inline constexpr int kStarMark = 10;

struct TraySlot {
    uint8_t type = 0xFF;
    uint8_t colour = 1;
    uint8_t count = 0;
    uint8_t star = kNoStar;
    uint8_t direction = 0xFF;
    // A slot is restored when its type, read signed, is 0 or more and its colour is set.
    [[nodiscard]] bool holdsPiece() const { return static_cast<int8_t>(type) >= 0 && colour > 0; }
};

struct Record {
    std::array<uint8_t, kBoardBytes> board{};
    int32_t score = 0;
    std::array<TraySlot, kTraySlots> tray{};
    bool gameOver = false;
};

struct Square {
    int colour; // 1..7
    bool star;
};

[[nodiscard]] uint8_t encodeSquare(int colour, bool star);
// For a byte of 1 or more.
[[nodiscard]] Square decodeSquare(uint8_t byte);

[[nodiscard]] std::array<uint8_t, kRecordSize> encode(const Record& record);
// Nothing unless the bytes are exactly one record whose fields lie in their ranges: board
// bytes 0 to 17, a score from 0, each tray piece a shape of the table in a colour 1 to 7
// with 1 to 9 squares, a star among them or none and a quarter turn, a game-over byte 0 or 1.
[[nodiscard]] std::optional<Record> decode(std::span<const uint8_t> bytes);

} // namespace classic_save
