// EventStateBlock: the state of the event level in play, which is also the save file
// "EventSave.data" of an unfinished level, 392 bytes little-endian, field by field:
// activity id, level, mode, score, three target ids, their three collected counts, the
// square, cover and under layers (100 bytes each, row * 10 + column, row 0 at the
// bottom), the index into the fixed piece order, then the four offered-piece slots
// (three tray slots and the parking slot) as four types, four colours, four targets.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

struct EventStateBlock {
    static constexpr size_t kSize = 392;
    static constexpr int kSlots = 4;
    static constexpr int kTargets = 3;
    using Layer = std::array<int8_t, 100>;

    int32_t activityId = 0;
    int32_t level = 0;
    int32_t mode = 0;
    int32_t score = 0;
    std::array<int32_t, kTargets> targetIds{};
    std::array<int32_t, kTargets> collected{};
    Layer square{};
    Layer cover{};
    Layer under{};
    int32_t fixedIndex = 0;
    std::array<int32_t, kSlots> slotType{};
    std::array<int32_t, kSlots> slotColour{};
    std::array<int32_t, kSlots> slotTarget{};

    [[nodiscard]] std::array<uint8_t, kSize> toBytes() const;
    // Only a buffer of exactly kSize bytes whose fields lie in their ranges is a block (a
    // mode 1 or 2, no negative count, index or layer value, target ids of a kind and its
    // category, pieces of the shape table or -1 in a colour 0 to 7, carrying a target id or
    // -1).
    static std::optional<EventStateBlock> fromBytes(std::span<const uint8_t> bytes);
};
