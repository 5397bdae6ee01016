/*
 * Turns finished levels into the two forms an event is packaged in, without changing them. The
 * level file is one fixed-size record after another, so the record at index n starts at byte n *
 * 316. The fixed orders are built separately from the same list and tied to their levels by id
 * alone, since levels without an order are left out.
 */
#include "eventgen/EventLevel.h"

#include <cstring>

namespace eventgen {
namespace {

// Low byte first, whatever the host's byte order: 300 is written as 2c 01.
void put16(uint8_t* at, int16_t value)
{
    const auto v = static_cast<uint16_t>(value);
    at[0] = static_cast<uint8_t>(v & 0xff);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void putLayer(uint8_t* at, const Layer& layer)
{
    std::memcpy(at, layer.data(), layer.size());
}

} // namespace

std::array<uint8_t, kRecordSize> encodeRecord(const EventLevel& level)
{
    // Starting from zeros matters, since byte 3, byte 315 and the slots of absent targets are not
    // written below.
    std::array<uint8_t, kRecordSize> record{};
    put16(&record[0], level.id);
    record[2] = static_cast<uint8_t>(level.mode);
    put16(&record[4], level.scoreGoal);
    // Targets are stored as three parallel runs, not one after another: the second target fills
    // bytes 7, 10 and 13.
    for (size_t i = 0; i < level.targets.size() && i < 3; ++i) {
        record[6 + i] = static_cast<uint8_t>(level.targets[i].kind);
        record[9 + i] = static_cast<uint8_t>(level.targets[i].category);
        record[12 + i] = static_cast<uint8_t>(level.targets[i].count);
    }
    putLayer(&record[15], level.under);
    putLayer(&record[115], level.square);
    putLayer(&record[215], level.cover);
    return record;
}

std::vector<uint8_t> encodeLevelFile(const std::vector<EventLevel>& levels)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(levels.size() * kRecordSize);
    for (const EventLevel& level : levels) {
        const auto record = encodeRecord(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::string encodeFixedOrders(const std::vector<EventLevel>& levels)
{
    std::string text;
    for (const EventLevel& level : levels) {
        if (level.fixedOrder.empty())
            continue;
        // Testing the text and not the index keeps skipped levels from leaving a stray separator.
        if (!text.empty())
            text += ';';
        text += std::to_string(level.id);
        text += '|';
        for (size_t i = 0; i < level.fixedOrder.size(); ++i) {
            if (i)
                text += ',';
            text += std::to_string(level.fixedOrder[i]);
        }
    }
    return text;
}

} // namespace eventgen
