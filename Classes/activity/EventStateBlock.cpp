#include "activity/EventStateBlock.h"

#include <algorithm>

#include "game/board/ByteRecord.h"

namespace {

std::span<const uint8_t> bytesOf(const EventStateBlock::Layer& layer)
{
    return {reinterpret_cast<const uint8_t*>(layer.data()), layer.size()};
}

std::span<uint8_t> bytesOf(EventStateBlock::Layer& layer)
{
    return {reinterpret_cast<uint8_t*>(layer.data()), layer.size()};
}

} // namespace

std::array<uint8_t, EventStateBlock::kSize> EventStateBlock::toBytes() const
{
    ByteRecordWriter out;
    for (const int32_t v : {activityId, level, mode, score})
        out.i32(v);
    for (const auto* list : {&targetIds, &collected})
        for (const int32_t v : *list)
            out.i32(v);
    for (const Layer* layer : {&square, &cover, &under})
        out.raw(bytesOf(*layer));
    out.i32(fixedIndex);
    for (const auto* list : {&slotType, &slotColour, &slotTarget})
        for (const int32_t v : *list)
            out.i32(v);
    std::array<uint8_t, kSize> bytes{};
    std::copy_n(out.bytes().begin(), std::min(kSize, out.bytes().size()), bytes.begin());
    return bytes;
}

std::optional<EventStateBlock> EventStateBlock::fromBytes(std::span<const uint8_t> bytes)
{
    if (bytes.size() != kSize)
        return std::nullopt;
    ByteRecordReader in(bytes);
    EventStateBlock b;
    for (int32_t* v : {&b.activityId, &b.level, &b.mode, &b.score})
        *v = in.i32();
    for (auto* list : {&b.targetIds, &b.collected})
        for (int32_t& v : *list)
            v = in.i32();
    for (Layer* layer : {&b.square, &b.cover, &b.under})
        in.raw(bytesOf(*layer));
    b.fixedIndex = in.i32();
    for (auto* list : {&b.slotType, &b.slotColour, &b.slotTarget})
        for (int32_t& v : *list)
            v = in.i32();
    if (!in.ok())
        return std::nullopt;
    return b;
}
