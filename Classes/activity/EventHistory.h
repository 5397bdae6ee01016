// EventHistory: the events the player has played, kept in the settings store as
// "event,activity,level" entries joined by "-", and the badge list built from them and
// the running event. Plain functions; the event manager keeps the map and the key.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/ActivityTypes.h"

namespace event_history {

// Event id -> {activity id, reached level}, by event id.
using History = std::map<int, _Vec2Int>;
// Rows of {event id, activity id, badge number}, one row per event.
using BadgeList = std::vector<std::vector<_Vec3Int>>;

// Entries of fewer than three pieces, or whose first three are not all whole numbers of
// digits that fit an int32, are skipped; a later entry of an event replaces an earlier.
History parse(const std::string& text);
// Every entry with a reached level of 2 or more, by event id.
std::string format(const History& history);

// The badges won in each past event, then those of the running one (which comes last):
// badge i is won when its level lies below the reached level.
BadgeList badgeList(const History& history, int currentEventId, int currentActivityId, int currentLevel);

} // namespace event_history
