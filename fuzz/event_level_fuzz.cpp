// The event level files: "activity/event_%d.bin" records and the fixed piece orders of
// "activity/eventFixed_%d.txt", the input split at its first newline between the two; each
// level's board is built and its fixed pieces (or a few of the game's) played on it.
#include <string>

#include "FuzzSupport.h"
#include "LevelPlay.h"
#include "activity/EventLevelCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto levels = event_codec::decodeLevelFile(fuzz::bytes(data, size));
    const auto [records, orders] = fuzz::splitAt(fuzz::text(data, size), '\n');
    (void)records;
    const auto fixed = event_codec::decodeFixedOrders(std::string(orders));
    for (size_t i = 0; i < levels.size(); ++i) {
        const ActivityConfigInfo& level = levels[i];
        std::vector<int> pieces{0, 9, 17};
        if (i < fixed.size())
            pieces.assign(fixed[i].second.types.begin(), fixed[i].second.types.end());
        fuzz::playLevel([&](int cell) { return level.squareLayer[size_t(cell)] != 0; }, pieces);
    }
    return 0;
}
