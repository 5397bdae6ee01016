#include <gtest/gtest.h>

#include "java/Utf16.h"

namespace k2d {
namespace {

// Every scalar value survives UTF-8 -> UTF-16 -> UTF-8, with the UTF-16 length of one
// unit below U+10000 and a surrogate pair above.
TEST(Utf16Test, EveryCodePointRoundTrips)
{
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF)
            continue;
        std::u16string utf16;
        if (cp < 0x10000) {
            utf16.push_back(static_cast<char16_t>(cp));
        } else {
            utf16.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        }
        const std::string utf8 = utf16ToUtf8(utf16);
        ASSERT_EQ(utf8.size(), cp < 0x80      ? 1u
                               : cp < 0x800   ? 2u
                               : cp < 0x10000 ? 3u
                                              : 4u)
            << std::hex << uint32_t(cp);
        ASSERT_EQ(utf8ToUtf16(utf8), utf16) << std::hex << uint32_t(cp);
    }
}

TEST(Utf16Test, NeverReadsPastTheEndOfACutSequence)
{
    const std::string full = "\xf0\x9f\x98\x80";
    for (size_t cut = 1; cut < full.size(); ++cut)
        EXPECT_EQ(utf8ToUtf16(std::string_view(full.data(), cut)), u"\ufffd") << cut;
}

} // namespace
} // namespace k2d
