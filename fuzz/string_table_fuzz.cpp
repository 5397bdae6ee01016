// The XML string tables "db/language/<word>.xml", read from a file as the language
// manager reads them, then looked up by key.
#include <string>

#include "FuzzSupport.h"
#include "framework/helper/CSingleton.h"
#include "framework/helper/CStrinCfg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CStrinCfg& table = *CSingleton<CStrinCfg>::getInstance();
    table.loadString(fuzz::writeInput("strings.xml", data, size));
    for (const char* key : {"", "ok", "item", "key", "value", "string"})
        (void)getLocalString(key);
    (void)getLocalString(nullptr);
    return 0;
}
