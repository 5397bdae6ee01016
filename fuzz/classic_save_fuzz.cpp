// The classic game's save "SaveGame.data": a record decoded, each square as the board
// restores it, and a decoded record must survive encoding unchanged.
#include <cstdlib>

#include "FuzzSupport.h"
#include "game/board/ClassicSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto record = classic_save::decode(fuzz::bytes(data, size));
    if (!record)
        return 0;
    for (const uint8_t square : record->board) {
        if (square >= 1)
            (void)classic_save::decodeSquare(square);
    }
    const auto encoded = classic_save::encode(*record);
    const auto again = classic_save::decode(encoded);
    if (!again || classic_save::encode(*again) != encoded)
        std::abort();
    return 0;
}
