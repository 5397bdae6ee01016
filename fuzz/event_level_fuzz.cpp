// The event level files: "activity/event_%d.bin" records and the fixed piece orders of
// "activity/eventFixed_%d.txt", the input split at its first newline between the two.
#include <string>

#include "FuzzSupport.h"
#include "activity/EventLevelCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)event_codec::decodeLevelFile(fuzz::bytes(data, size));
    const auto [records, orders] = fuzz::splitAt(fuzz::text(data, size), '\n');
    (void)records;
    (void)event_codec::decodeFixedOrders(std::string(orders));
    return 0;
}
