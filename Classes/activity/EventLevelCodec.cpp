#include "activity/EventLevelCodec.h"

#include <algorithm>
#include <cctype>

#include "framework/helper/qvlib.h"
#include "game/board/ByteRecord.h"

namespace event_codec {
namespace {

constexpr int kSlots = 3;

// The leading decimal number of a field as the level files mean it: optional blanks and
// sign, then digits; none reads 0. It saturates instead of overflowing.
int leadingNumber(const std::string& field)
{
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

} // namespace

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
        for (size_t f = 1; f < fields.size(); ++f)
            for (const std::string& piece : qvlib::str_Split(fields[f], ","))
                order.types.push_back(static_cast<int8_t>(leadingNumber(piece))); // stored as a byte
        orders.emplace_back(leadingNumber(fields.front()), std::move(order));
    }
    return orders;
}

} // namespace event_codec
