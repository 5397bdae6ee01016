// The values the game decodes out of the settings store, which a damaged or edited file
// can hold: coded integers (the parked piece, type x 100 + colour), the current event
// ("event-activity-config-version"), the event history and the day keys. The input goes
// to each decoder as it stands and, through the store, to the event manager's reader.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/EventHistory.h"
#include "activity/EventOnlineValue.h"
#include "challenge/ChallengeDates.h"
#include "core/Ref.h"
#include "game/board/CellTransferStation.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    k2d::FileUtils::getInstance().setWritablePath(fuzz::scratchDir());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(fuzz::text(data, size));
    k2d::UserDefault& store = k2d::UserDefault::getInstance();

    // A coded integer as the store hands it back, then decoded.
    store.setStringForKey(CellTransferStation::kKeyType, text);
    const int stored = store.getIntegerForKey(CellTransferStation::kKeyType, -1);
    const parking::Parked parked = parking::decode(stored);
    if (parked.type >= 0 && parking::decode(parking::encode(parked.type, parked.colour)).type != parked.type)
        std::abort();

    (void)event_history::parse(text);
    (void)event_online::parseNumber(text, true);
    int year = 0;
    int month = 0;
    int day = 0;
    CLG_Str_To_Int(text, year, month, day);
    (void)CLG_STR_TO_YMINT(text);

    store.setStringForKey("activity_curr_info", text);
    ActivityConfigMgr::getInstance()->readCurrentActivity();
    store.setStringForKey("activity_history_data", text);
    ActivityConfigMgr::getInstance()->loadHistoryData();
    k2d::AutoreleasePool::current().drain();
    return 0;
}
