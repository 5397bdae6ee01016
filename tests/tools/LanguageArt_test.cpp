// The words drawn in every language's own type: the praise template, filled as a language's
// frame table fills it, must find the regional CJK forms and shape Arabic script. Both fail
// quietly (a fallback font, unjoined letters) on a machine that lacks the fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assetc/FileIo.h"
#include "assetc/SvgRender.h"
#include "assetc/SvgTemplate.h"

using namespace assetc;

namespace {

const std::filesystem::path kTemplate =
    std::filesystem::path(KORVANE_SOURCE_DIR) / "assets/textures/language/praise.svgt";

Image praise(const std::string& lang, const std::string& text)
{
    auto svgTemplate = readWholeFile(kTemplate);
    EXPECT_TRUE(svgTemplate) << kTemplate;
    auto svg = fillTemplate(svgTemplate ? *svgTemplate : "",
                            {{"lang", lang}, {"text", text}, {"size", "80"}, {"tier", "2"}},
                            kTemplate.string(), "the test");
    EXPECT_TRUE(svg) << (svg ? "" : svg.error().reason);
    auto image = renderSvg(svg ? *svg : "", kTemplate);
    EXPECT_TRUE(image) << (image ? "" : image.error().reason);
    return image ? *image : Image();
}

TEST(LanguageArt, EachChineseJapaneseAndKoreanTagDrawsItsOwnRegionalForms)
{
    // These characters are drawn differently in mainland, Taiwan, Japanese and Korean type.
    const std::string text = "\xE7\x9B\xB4\xE9\xAA\xA8\xE8\xBF\x94"; // 直骨返
    const char* tags[] = {"zh-Hans", "zh-Hant", "ja", "ko"};
    Image images[std::size(tags)];
    for (size_t i = 0; i < std::size(tags); ++i)
        images[i] = praise(tags[i], text);
    EXPECT_EQ(images[0].pixels(), praise("zh-Hans", text).pixels()) << "the drawing is repeatable";
    for (size_t i = 0; i < std::size(tags); ++i) {
        for (size_t j = i + 1; j < std::size(tags); ++j)
            EXPECT_NE(images[i].pixels(), images[j].pixels())
                << tags[i] << " and " << tags[j] << " look alike";
    }
}

TEST(LanguageArt, ArabicAndPersianLettersJoinIntoWords)
{
    // Shaped, a letter takes its joining form; a zero-width non-joiner between the letters
    // keeps each one alone. Without shaping, or with no glyphs for the script, both come out
    // as the same row of isolated letters or boxes.
    struct Case {
        const char* lang;
        const char* word;
        const char* letters;
    };
    const Case cases[] = {
        {"ar", "\xD9\x85\xD8\xB0\xD9\x87\xD9\x84",
         "\xD9\x85\xE2\x80\x8C\xD8\xB0\xE2\x80\x8C\xD9\x87\xE2\x80\x8C\xD9\x84"}, // مذهل
        {"fa", "\xD8\xB4\xDA\xAF\xD9\x81\xD8\xAA",
         "\xD8\xB4\xE2\x80\x8C\xDA\xAF\xE2\x80\x8C\xD9\x81\xE2\x80\x8C\xD8\xAA"}, // شگفت
    };
    for (const Case& c : cases) {
        const Image word = praise(c.lang, c.word);
        EXPECT_GT(word.opaqueBounds().width, 0) << c.lang;
        EXPECT_NE(word.pixels(), praise(c.lang, c.letters).pixels()) << c.lang << ": the letters do not join";
    }
}

} // namespace
