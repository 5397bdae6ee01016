/*
 * Decodes the packed level records and fixed-order texts, and checks such files strictly before
 * they are accepted. The decoders are lenient: an unreadable number becomes 0 and a short tail is
 * dropped. The fault functions report the first thing out of range as text. levelFileFault runs
 * each record through decodeLevelRecord and judges the result with targetFault and layerFault, so
 * it sees the same values as decodeLevelFile; fixedOrdersFault parses on its own with the stricter
 * wholeNumber.
 */
#include "activity/EventLevelCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <set>

#include "framework/helper/ByteRecord.h"
#include "framework/helper/qvlib.h"
#include "game/board/ShapeTable.h"

namespace event_codec {
namespace {

constexpr int kSlots = 3;

// The leading decimal number of a field as the level files mean it: optional blanks and
// sign, then digits; none reads 0. It saturates instead of overflowing.
int leadingNumber(const std::string& field)
{
    // " -7x" reads -7 and "x7" reads 0: whatever follows the digits is ignored.
    size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    long value = 0;
    for (; i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])); ++i)
        value = std::min(value * 10 + (field[i] - '0'), 0x7fffffffL);
    return static_cast<int>(negative ? -value : value);
}

// What a sound level may hold.
constexpr int kMaxLevels = 80;
constexpr int kSide = 10;
constexpr int kMaxIce = 3;
constexpr int kMaxBasketTaken = 3;
constexpr int kSquirrel = 51;
constexpr int kBasket = 53;
constexpr int kBubble = 1;
constexpr int kBubbleTargetKind = 1;
constexpr int kSquirrelVisits = 52;
constexpr int kBasketEggs = 54;

bool isColour(int kind)
{
    return kind >= 1 && kind <= 7;
}

bool isGem(int kind)
{
    return kind >= 11 && kind <= 13;
}

std::string fault(int level, const std::string& what)
{
    return "level " + std::to_string(level) + ": " + what;
}

// Whether the board counts a target of this kind and category, as its clears do: a
// cleared jewel, gem or squirrel visit of a main-layer target, a burst bubble of the under
// layer's, and a basket's egg of target 54 under any category that leaves its id 54.
// Nothing counts a cover target (kind + 100): breaking ice collects nothing.
bool counted(int kind, int category)
{
    // The two category tests come first: 54 has the id 1054 in category 0 and 154 in category 2,
    // so neither may reach the egg test below.
    if (category == kCategoryUnder)
        return kind == kBubbleTargetKind;
    if (category == kCategoryCover)
        return false;
    if (kind == kBasketEggs)
        return true;
    return category == kCategoryMain && (isColour(kind) || isGem(kind) || kind == kSquirrelVisits);
}

// A target level's targets, as the game reads them: the kinds in use, each paired with
// the count at its position in the list of counts in use. A score level reads none.
std::string targetFault(const ActivityConfigInfo& info, int level)
{
    if (info.mode != ActivityConfigInfo::kModeTargets)
        return {};
    if (info.targetKinds.empty())
        return fault(level, "a target level without targets");
    for (size_t i = 0; i < info.targetKinds.size() && i < info.targetCategories.size(); ++i)
        if (!counted(info.targetKinds[i], info.targetCategories[i]))
            return fault(level, "target " + std::to_string(info.targetKinds[i]) + "/" +
                                    std::to_string(info.targetCategories[i]) + ", which nothing counts");
    return {};
}

// Walks the cells by rising index, so a basket is met at the cell that holds 53 before the three
// others it covers (one column on, one row up, and both); those must be 0 in the square layer.
std::string layerFault(const ActivityConfigInfo& info, int level)
{
    std::array<bool, ActivityConfigInfo::kCells> basketCell{};
    for (int i = 0; i < ActivityConfigInfo::kCells; ++i) {
        const int square = info.squareLayer[size_t(i)];
        const int cover = info.coverLayer[size_t(i)];
        const int under = info.underLayer[size_t(i)];
        if (under != 0 && under != kBubble)
            return fault(level, "under layer " + std::to_string(under));
        if (square == kBasket) {
            const int row = i / kSide, col = i % kSide;
            // This has to come before the loop: from column 9, i + 1 would be the first cell of
            // the next row, and from row 9, i + 10 would pass the end of the array.
            if (row + 1 >= kSide || col + 1 >= kSide)
                return fault(level, "a basket reaching off the board");
            for (const int cell : {i, i + 1, i + kSide, i + kSide + 1}) {
                // The marks catch overlaps the layer cannot show: baskets at 11 and 20 both cover
                // cell 21, which itself holds 0.
                if (basketCell[size_t(cell)] || (cell != i && info.squareLayer[size_t(cell)] != 0))
                    return fault(level, "a basket over other squares");
                basketCell[size_t(cell)] = true;
            }
            // On a basket's own cell the cover counts eggs taken, not ice, so it is judged here
            // and the ice test below is skipped.
            if (cover < 0 || cover > kMaxBasketTaken)
                return fault(level, "a basket with " + std::to_string(cover) + " eggs taken");
            continue;
        }
        if (square != 0 && basketCell[size_t(i)])
            return fault(level, "a square under a basket");
        const bool icy = isColour(square) || isGem(square);
        if (!icy && square != 0 && square != kSquirrel)
            return fault(level, "square kind " + std::to_string(square));
        // Ice lies only on jewels and gems; on a squirrel, an empty cell or the rest of a basket
        // the cover has to be 0.
        if (cover < 0 || cover > (icy ? kMaxIce : 0))
            return fault(level, "cover " + std::to_string(cover) + " on kind " + std::to_string(square));
    }
    return {};
}

// Blanks around a whole decimal number; nothing else.
std::optional<int> wholeNumber(const std::string& field)
{
    size_t first = 0, last = field.size();
    while (first < last && std::isspace(static_cast<unsigned char>(field[first])))
        ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(field[last - 1])))
        --last;
    // At most four characters, so the value stays within 9999 and cannot overflow.
    if (first == last || last - first > 4)
        return std::nullopt;
    int value = 0;
    for (size_t i = first; i < last; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(field[i])))
            return std::nullopt;
        value = value * 10 + (field[i] - '0');
    }
    return value;
}

bool isBlank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

} // namespace

std::string levelFileFault(std::span<const uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() % kRecordSize != 0)
        return "not whole records: " + std::to_string(bytes.size()) + " bytes";
    const size_t count = bytes.size() / kRecordSize;
    if (count > size_t(kMaxLevels))
        return std::to_string(count) + " levels";
    std::set<int> ids;
    for (size_t at = 0; at < bytes.size(); at += kRecordSize) {
        const std::span<const uint8_t> record = bytes.subspan(at, kRecordSize);
        const ActivityConfigInfo info = decodeLevelRecord(record);
        const int level = info.levelId;
        // With `count` records, no id above `count` and none twice, each id occurs exactly once:
        // in a file of three, ids 1, 2, 4 fail at the 4 and ids 1, 2, 2 at the second 2.
        if (level < 1 || size_t(level) > count || !ids.insert(level).second)
            return "level id " + std::to_string(level) + " in a file of " + std::to_string(count);
        if (info.mode != ActivityConfigInfo::kModeScore && info.mode != ActivityConfigInfo::kModeTargets)
            return fault(level, "mode " + std::to_string(info.mode));
        if (info.mode == ActivityConfigInfo::kModeScore && info.scoreGoal < 1)
            return fault(level, "score goal " + std::to_string(info.scoreGoal));
        if (std::string why = targetFault(info, level); !why.empty())
            return why;
        if (std::string why = layerFault(info, level); !why.empty())
            return why;
    }
    return {};
}

std::string fixedOrdersFault(const std::string& text)
{
    std::set<int> levels;
    for (const std::string& entry : qvlib::str_Split(text, ";")) {
        if (isBlank(entry))
            continue;
        const std::vector<std::string> fields = qvlib::str_Split(entry, "|");
        const std::optional<int> level = wholeNumber(fields.front());
        // The order matters: `level` is read only once it is known to hold a value, and recorded
        // only when in range.
        if (!level || *level < 1 || *level > kMaxLevels || !levels.insert(*level).second)
            return "fixed order of level \"" + fields.front() + "\"";
        if (fields.size() < 2)
            return "fixed order of level " + std::to_string(*level) + " without pieces";
        for (size_t f = 1; f < fields.size(); ++f)
            for (const std::string& piece : qvlib::str_Split(fields[f], ",")) {
                const std::optional<int> type = wholeNumber(piece);
                // Tested as the full number, before decodeFixedOrders narrows it to a byte, where
                // 257 would become 1.
                if (!type || !shapes::isValidType(*type))
                    return "fixed order of level " + std::to_string(*level) + ": piece \"" + piece + "\"";
            }
    }
    return {};
}

// Kind 1 gives 1 in category 1, 101 in category 2 and 1001 in category 0, so the same kind in
// different layers keeps different ids.
int targetId(int kind, int category)
{
    if (category == kCategoryCover)
        return kind + kCoverTargetBase;
    if (category == kCategoryUnder)
        return kind + kUnderTargetBase;
    return kind;
}

ActivityConfigInfo decodeLevelRecord(std::span<const uint8_t> record)
{
    // The reads must follow the record's layout, since each moves the reader on: id at byte 0,
    // mode at 2, a skipped byte at 3, score goal at 4, kinds at 6, categories at 9, counts at 12,
    // layers from 15 to 314. Byte 315 is not read.
    ByteRecordReader in(record.first(kRecordSize));
    ActivityConfigInfo info;
    info.levelId = in.i16();
    info.mode = in.i8();
    in.u8();
    info.scoreGoal = in.i16();
    int8_t kinds[kSlots], categories[kSlots], counts[kSlots];
    for (int8_t& v : kinds)
        v = in.i8();
    for (int8_t& v : categories)
        v = in.i8();
    for (int8_t& v : counts)
        v = in.i8();
    // Kinds and counts close up separately: kinds 3, 0, 5 with counts 20, 15, 0 give {3, 5} and
    // {20, 15}, so kind 5 goes with 15. A category stays or goes with its kind.
    for (int i = 0; i < kSlots; ++i) {
        if (kinds[i] >= 1) {
            info.targetKinds.push_back(kinds[i]);
            info.targetCategories.push_back(categories[i]);
        }
        if (counts[i] >= 1)
            info.targetCounts.push_back(counts[i]);
    }
    for (ActivityConfigInfo::Layer* layer : {&info.underLayer, &info.squareLayer, &info.coverLayer})
        in.raw(std::span(reinterpret_cast<uint8_t*>(layer->data()), layer->size()));
    return info;
}

std::vector<ActivityConfigInfo> decodeLevelFile(std::span<const uint8_t> bytes)
{
    std::vector<ActivityConfigInfo> levels;
    // Adding to `at`, not subtracting from the unsigned size, keeps a file shorter than one record
    // from wrapping round. 700 bytes give records at 0 and 316 and leave 68 unread.
    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        levels.push_back(decodeLevelRecord(bytes.subspan(at, kRecordSize)));
    return levels;
}

std::vector<std::pair<int, fixedCellInfo>> decodeFixedOrders(const std::string& text)
{
    std::vector<std::pair<int, fixedCellInfo>> orders;
    if (text.empty())
        return orders;
    for (const std::string& entry : qvlib::str_Split(text, ";")) {
        const std::vector<std::string> fields = qvlib::str_Split(entry, "|");
        fixedCellInfo order;
        // "5|1,2|7" gives level 5 the types 1, 2, 7: both separators feed one flat list. An entry
        // without "|" gets an empty order.
        for (size_t f = 1; f < fields.size(); ++f)
            for (const std::string& piece : qvlib::str_Split(fields[f], ","))
                order.types.push_back(static_cast<int8_t>(leadingNumber(piece))); // stored as a byte
        orders.emplace_back(leadingNumber(fields.front()), std::move(order));
    }
    return orders;
}

} // namespace event_codec
