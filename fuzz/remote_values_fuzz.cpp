// The remote-configuration values: ad limits, the rotate-gift table, the online event
// "event_online", the shop pack "shop_pack_online2", the achievement list the game
// centre returns, and the numbers and days inside them. The input goes to each.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "activity/EventOnlineValue.h"
#include "app/RemoteValues.h"
#include "challenge/ChallengeDates.h"
#include "framework/platform/PlatformConfig.h"
#include "home/ShopPack.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(fuzz::text(data, size));
    (void)parseAdLimits(text);
    const std::vector<comboInfo> table = parseComboTable(text);
    for (const int games : {0, 1, 10, 1000000})
        (void)comboCount(table, games);
    for (const comboInfo& entry : table)
        (void)comboCount(table, entry.a);

    (void)event_online::parseNumber(text, true);
    if (const auto event = event_online::parseOnlineValue(text)) {
        (void)event_online::dayOfYear(event->start);
        (void)event_online::timeLeftText(event->end - event->start);
    }
    if (const auto number = event_online::parseNumber(text))
        (void)event_online::dayStart(*number);

    if (const auto pack = shoppack::parse(text)) {
        // The id names a file and part of an address.
        if (!shoppack::isSafeId(pack->id) || pack->id.find('/') != std::string::npos ||
            pack->id.find("..") != std::string::npos)
            std::abort();
        (void)shoppack::stateOf(*pack, pack->start, pack->id, pack->version);
        (void)shoppack::stateOf(*pack, pack->end, "", 0);
    }

    int value = 0;
    (void)challenge::parseInt(text, value);
    (void)challenge::leadingInt(text);
    for (const std::string& entry : splitKeepingEmpty(text, ',')) {
        const std::vector<std::string> parts = splitKeepingEmpty(entry, '|');
        (void)PlatformConfig::achievementMonth(parts.front());
    }
    return 0;
}
