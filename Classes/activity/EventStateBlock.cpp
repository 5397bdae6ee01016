#include "activity/EventStateBlock.h"

#include <algorithm>

#include "framework/helper/ByteRecord.h"
#include "game/board/ShapeTable.h"

namespace {

std::span<const uint8_t> bytesOf(const EventStateBlock::Layer& layer)
{
    return {reinterpret_cast<const uint8_t*>(layer.data()), layer.size()};
}

std::span<uint8_t> bytesOf(EventStateBlock::Layer& layer)
{
    return {reinterpret_cast<uint8_t*>(layer.data()), layer.size()};
}

// A target id joins a kind (at most 127) and its category: the kind, + 100 or + 1000.
constexpr int32_t kMaxTargetId = 1127;
constexpr int32_t kModeScore = 1;
constexpr int32_t kModeTargets = 2;
constexpr int32_t kNoPiece = -1;
constexpr int32_t kShapeTypes = shapes::kTypeCount;
constexpr int32_t kMaxColour = 7;

bool isCount(int32_t v)
{
    return v >= 0;
}

bool isTargetId(int32_t v)
{
    return v >= 0 && v <= kMaxTargetId;
}

// The ranges of the block's fields: a mode of the level file, counts and indices from 0,
// layers of non-negative kinds (a cover from -1), and pieces of the shape table in a colour 0 to 7
// (-1 for an empty slot) that carry a target id, or -1 for none as the tray writes it.
bool isInRange(const EventStateBlock& b)
{
    const auto all = [](const auto& list, auto test) { return std::all_of(list.begin(), list.end(), test); };
    const auto layerOk = [](int8_t v) { return v >= 0; };
    // The board writes a square's cover type as it stands, and a lost layer leaves -1.
    const auto coverOk = [](int8_t v) { return v >= -1; };
    return b.activityId >= 0 && b.level >= 0 && (b.mode == kModeScore || b.mode == kModeTargets) &&
           isCount(b.score) && all(b.targetIds, isTargetId) && all(b.collected, isCount) &&
           all(b.square, layerOk) && all(b.cover, coverOk) && all(b.under, layerOk) &&
           isCount(b.fixedIndex) &&
           all(b.slotType, [](int32_t v) { return v >= kNoPiece && v < kShapeTypes; }) &&
           all(b.slotColour, [](int32_t v) { return v >= 0 && v <= kMaxColour; }) &&
           all(b.slotTarget, [](int32_t v) { return v == kNoPiece || isTargetId(v); });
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
    if (!in.ok() || !isInRange(b))
        return std::nullopt;
    return b;
}
