// ChallengeRecords: the byte layouts of the daily challenge's three files, as plain
// functions over the game's one little-endian record reader and writer:
//   the packaged levels "db/DailyChallenge%d.bin": 108 bytes a day;
//   the progress "ChallengeSave.data": 132 bytes a month;
//   a level in progress "ChallengeLevel%d.data": 220 bytes.
// Only whole records are read; a short file yields its whole records and no more, and a
// record whose fields lie outside their ranges counts as missing.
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
// Records of a day their month does not have are skipped.
std::vector<CatalogueRecord> decodeLevels(std::span<const uint8_t> bytes);
// A square's byte v: cover value v mod 10 and colour v / 10, as signed, truncating
// division gives them.
void splitSquare(int value, int8_t& cover, int8_t& colour);

std::vector<uint8_t> encodeProgress(const std::vector<ChallengeCache>& months);
// Of the first `count` whole records, those in range: a month of the window, a stored count
// of 0 to 31 and every progress a finite number of at least 0. Each month's finished days
// are counted again from its progress.
std::vector<ChallengeCache> decodeProgress(std::span<const uint8_t> bytes, size_t count);

// The 220 bytes of a level in progress; the caller checks that it is complete.
std::vector<uint8_t> encodeLevelFile(const ChallengeInfo& level);
// False for fewer than 220 bytes (`level` left alone) and for a record out of range: a
// colour above 7, a cover value above 9, a piece that is neither empty (-1) nor a shape of
// the table in a colour 1 to 7, a negative or absurd score (`level` reset). The key is not
// in the file.
bool decodeLevelFile(std::span<const uint8_t> bytes, ChallengeInfo& level);

} // namespace challenge
