// The event saves: the level in play "EventSave.data" as a state block (which must survive
// encoding unchanged), and the played-events history text of the settings store with the
// badge list built from it.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "activity/EventHistory.h"
#include "activity/EventStateBlock.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto block = EventStateBlock::fromBytes(fuzz::bytes(data, size))) {
        const auto encoded = block->toBytes();
        const auto again = EventStateBlock::fromBytes(encoded);
        if (!again || again->toBytes() != encoded)
            std::abort();
    }
    const std::string text(fuzz::text(data, size));
    const event_history::History history = event_history::parse(text);
    const event_history::History reread = event_history::parse(event_history::format(history));
    // Written back, the history keeps exactly its entries that reached level 2.
    for (const auto& [event, entry] : history) {
        const auto kept = reread.find(event);
        if ((entry.y >= 2) != (kept != reread.end()) || (kept != reread.end() && !(kept->second == entry)))
            std::abort();
    }
    if (reread.size() > history.size())
        std::abort();
    const int current = history.empty() ? 1 : history.rbegin()->first;
    (void)event_history::badgeList(history, current, 1, size % 64);
    return 0;
}
