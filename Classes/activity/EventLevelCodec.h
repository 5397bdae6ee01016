// EventLevelCodec: reading the two packaged files of an event's levels, and the target id
// that a level's kind and category make. Plain functions: the event manager loads what
// they return, and the tests feed them bytes written by hand.
//
// "activity/event_%d.bin": 316-byte little-endian records, no header; a shorter tail is
// ignored. "activity/eventFixed_%d.txt": entries "level|t,t|t" separated by ";".
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "activity/ActivityTypes.h"

namespace event_codec {

inline constexpr size_t kRecordSize = 316;
inline constexpr int kCategoryUnder = 0;
inline constexpr int kCategoryMain = 1;
inline constexpr int kCategoryCover = 2;
inline constexpr int kCoverTargetBase = 100;
inline constexpr int kUnderTargetBase = 1000;

// Category 1 gives the kind itself, 2 the kind + 100, 0 the kind + 1000, any other the kind.
int targetId(int kind, int category);

// One record; `record` holds at least kRecordSize bytes.
ActivityConfigInfo decodeLevelRecord(std::span<const uint8_t> record);
// Every whole record of a level file, in file order.
std::vector<ActivityConfigInfo> decodeLevelFile(std::span<const uint8_t> bytes);
// Every entry of a fixed-order text, in text order: the level id and its order.
std::vector<std::pair<int, fixedCellInfo>> decodeFixedOrders(const std::string& text);

// The checks a downloaded event's files pass before the archive is accepted (the packaged
// files pass them too); each gives what is wrong, or an empty text when nothing is.
// A level file: whole records, 1 to 80 of them, level ids 1 to their number each once,
// mode 1 with a positive score goal or mode 2 with targets the board counts (jewels 1 to 7,
// gems 11 to 13 and squirrel visits 52 in category 1, basket eggs 54 in any category but 0
// and 2, bubbles kind 1 in category 0), layers of known squares, bubbles, ice up to three
// and baskets whole on the board.
std::string levelFileFault(std::span<const uint8_t> bytes);
// A fixed-order text: entries "level|t,t|t" of levels 1 to 80, each once, the types
// decimal numbers of piece shapes; an empty entry (a closing ";") is allowed.
std::string fixedOrdersFault(const std::string& text);

} // namespace event_codec
