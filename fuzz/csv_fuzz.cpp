// Comma-separated tables read through the search paths, every cell looked up, including
// beyond short rows and past the table's end.
#include <string>

#include "FuzzSupport.h"
#include "framework/ui/GCCsvHelper.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GCCsvHelper csv;
    if (!csv.openAndResolveFile(fuzz::writeInput("table.csv", data, size)))
        return 0;
    const auto rows = static_cast<uint32_t>(csv.getRowCount());
    const auto columns = static_cast<uint32_t>(csv.getWidest());
    for (uint32_t row = 0; row <= rows; ++row) {
        for (uint32_t column = 0; column <= columns; ++column)
            (void)csv.getData(row, column);
    }
    return 0;
}
