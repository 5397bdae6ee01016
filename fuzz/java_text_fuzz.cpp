// Text arriving from the Java side: every string a native callback receives is Java's
// UTF-16, turned into UTF-8 by the engine. The input is taken as UTF-16 code units (any
// surrogates, paired or not) and as UTF-8 bytes; each conversion must give valid text
// that survives a second round unchanged.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "java/Utf16.h"

namespace {

bool validUtf8(const std::string& text)
{
    return k2d::utf16ToUtf8(k2d::utf8ToUtf16(text)) == text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    const std::string fromJava = k2d::utf16ToUtf8(units);
    if (!validUtf8(fromJava))
        std::abort();
    const std::string asBytes(fuzz::text(data, size));
    const std::string cleaned = k2d::utf16ToUtf8(k2d::utf8ToUtf16(asBytes));
    if (!validUtf8(cleaned))
        std::abort();
    return 0;
}
