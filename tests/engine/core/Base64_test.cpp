/*
 * Encodes and decodes short texts, all byte values and damaged input. Decoding is run in its
 * default mode, which stops at a character outside the alphabet, and in Skip mode, which passes
 * over it; on well-formed input both must agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Base64.h"

namespace k2d {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text)
{
    // The braces select the iterator-range constructor, since the iterators cannot convert to
    // bytes.
    return {text.begin(), text.end()};
}

std::string textOf(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(Base64Test, TheStandardVectorsBothWays)
{
    struct Vector {
        std::string_view plain, coded;
    };
    for (const auto& [plain, coded] :
         {Vector{"", ""}, Vector{"f", "Zg=="}, Vector{"fo", "Zm8="}, Vector{"foo", "Zm9v"},
          Vector{"foob", "Zm9vYg=="}, Vector{"fooba", "Zm9vYmE="}, Vector{"foobar", "Zm9vYmFy"}}) {
        EXPECT_EQ(base64::encode(bytesOf(plain)), coded) << plain;
        EXPECT_EQ(textOf(base64::decode(coded)), plain) << coded;
        EXPECT_EQ(textOf(base64::decode(coded, base64::Stranger::Skip)), plain) << coded;
    }
}

TEST(Base64Test, EveryByteValueComesBack)
{
    std::vector<uint8_t> every;
    for (int i = 0; i < 256; ++i)
        every.push_back(static_cast<uint8_t>(i));
    const std::string coded = base64::encode(every);
    // 256 bytes make 86 groups of three, the last holding a single byte, and 86 * 4 = 344.
    EXPECT_EQ(coded.size(), 344u);
    EXPECT_EQ(base64::decode(coded), every);
}

TEST(Base64Test, BadInputEndsOrIsPassedOverButNeverReadsOn)
{
    // The text expected from the default mode, then from Skip. The two differ only for strangers:
    // padding ends both, and a lone leftover character carries 6 bits, too few for a byte.
    struct Case {
        std::string_view coded, stopped, skipped;
    };
    for (const auto& [coded, stopped, skipped] : {
             Case{"Zm9v*YmFy", "foo", "foobar"},    // a stranger
             Case{"Zm9v\nYmFy\n", "foo", "foobar"}, // a line break
             Case{"Zm9vY", "foo", "foo"},           // a lone leftover character
             Case{"Zg==Zm8=", "f", "f"},            // the padding ends it
             Case{"=Zm9v", "", ""},
             Case{"***", "", ""},
         }) {
        EXPECT_EQ(textOf(base64::decode(coded)), stopped) << coded;
        EXPECT_EQ(textOf(base64::decode(coded, base64::Stranger::Skip)), skipped) << coded;
    }
}

} // namespace
} // namespace k2d
