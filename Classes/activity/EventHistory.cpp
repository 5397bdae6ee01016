/*
 * Turns the stored history text into a map and back, and derives the badge rows from that map.
 * parse and format share one notation, while badgeList takes the running event's progress from its
 * arguments, not from the map.
 */
#include "activity/EventHistory.h"

#include "activity/EventOnlineValue.h"
#include "activity/EventSpecialLevels.h"
#include "framework/helper/qvlib.h"

namespace event_history {
namespace {

constexpr int kEntryPieces = 3;
constexpr int kFirstRecordedLevel = 2;

// Stops at the first badge level that is not below `reached`, so kBadgeLevels has to be in
// ascending order; kBadgeNumbers is read at the same index.
std::vector<_Vec3Int> badgeRow(int eventId, int activityId, int reached)
{
    std::vector<_Vec3Int> row;
    for (size_t i = 0; i < event_levels::kBadgeLevels.size() && event_levels::kBadgeLevels[i] < reached; ++i)
        row.push_back({eventId, activityId, event_levels::kBadgeNumbers[i]});
    return row;
}

} // namespace

History parse(const std::string& text)
{
    History history;
    if (text.empty())
        return history;
    for (const std::string& entry : qvlib::str_Split(text, "-")) {
        const auto pieces = qvlib::str_Split(entry, ",");
        if (pieces.size() < kEntryPieces)
            continue;
        const auto event = event_online::parseNumber(pieces[0]);
        const auto activity = event_online::parseNumber(pieces[1]);
        const auto level = event_online::parseNumber(pieces[2]);
        if (event && activity && level)
            history[*event] = {*activity, *level};
    }
    return history;
}

std::string format(const History& history)
{
    std::string text;
    for (const auto& [event, entry] : history) {
        // {5: {2, 1}, 7: {3, 12}} gives "7,3,12": event 5 only reached level 1 and is dropped.
        if (entry.y < kFirstRecordedLevel)
            continue;
        if (!text.empty())
            text += '-';
        text += std::to_string(event) + ',' + std::to_string(entry.x) + ',' + std::to_string(entry.y);
    }
    return text;
}

BadgeList badgeList(const History& history, int currentEventId, int currentActivityId, int currentLevel)
{
    BadgeList list;
    for (const auto& [event, entry] : history) {
        // The running event gets its row below from its current level, so a stored entry must not
        // give it a second one.
        if (event == currentEventId)
            continue;
        if (auto row = badgeRow(event, entry.x, entry.y); !row.empty())
            list.push_back(std::move(row));
    }
    if (currentLevel > 1)
        if (auto row = badgeRow(currentEventId, currentActivityId, currentLevel); !row.empty())
            list.push_back(std::move(row));
    return list;
}

} // namespace event_history
