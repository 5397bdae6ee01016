// ChallengeRecords: the byte layouts of the daily challenge's three files, as plain
// functions over the game's one little-endian record reader and writer:
//   the packaged levels "db/DailyChallenge%d.bin": 108 bytes a day;
//   the progress "ChallengeSave.data": 132 bytes a month;
//   a level in progress "ChallengeLevel%d.data": 220 bytes.
// Only whole records are read; a short file yields its whole records and no more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "challenge/ChallengeCache.h"
#include "challenge/ChallengeInfo.h"

namespace challenge {

inline constexpr size_t kLevelRecordSize = 108;
inline constexpr size_t kProgressRecordSize = 132;
inline constexpr size_t kLevelFileSize = 220;

struct CatalogueRecord {
    int monthKey = 0;
    int day = 0;
    ChallengeInfo info; // key, target score and both planes; no pieces
};
std::vector<CatalogueRecord> decodeLevels(std::span<const uint8_t> bytes);
// A square's byte v: cover value v mod 10 and colour v / 10, as signed, truncating
// division gives them.
void splitSquare(int value, int8_t& cover, int8_t& colour);

std::vector<uint8_t> encodeProgress(const std::vector<ChallengeCache>& months);
// At most `count` whole records. A progress that is not a finite number reads as 0, and
// each month's finished days are counted again from its progress.
std::vector<ChallengeCache> decodeProgress(std::span<const uint8_t> bytes, size_t count);

// The 220 bytes of a level in progress; the caller checks that it is complete.
std::vector<uint8_t> encodeLevelFile(const ChallengeInfo& level);
// False, leaving `level` alone, for fewer than 220 bytes. The key is not in the file.
bool decodeLevelFile(std::span<const uint8_t> bytes, ChallengeInfo& level);

} // namespace challenge
