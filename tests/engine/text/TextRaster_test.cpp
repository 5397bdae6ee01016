// The system-font rasteriser on its own: coverage of the game's languages, shaping and
// direction, wrapping, shrinking and the painted pixels, without a GL context.
#include "text/TextRaster.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace k2d {
namespace {

TextStyle styleOf(const char* font, float size)
{
    TextStyle style;
    style.fontName = font;
    style.fontSize = size;
    return style;
}

Color4B pixelAt(const TextImage& image, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

struct LanguageCase {
    const char* language;
    const char* text;
    bool rightToLeft;
};

// One line of each script family the string tables carry.
constexpr LanguageCase kLanguages[] = {
    {"arabic", "العب الآن واجمع الجواهر", true},
    {"farsi", "بازی کنید و جواهرات را جمع کنید", true},
    {"chinese", "每日挑战 开始游戏", false},
    {"chinese_tradition", "每日挑戰 開始遊戲", false},
    {"japanese", "デイリーチャレンジ 遊ぶ", false},
    {"korean", "일일 도전 게임 시작", false},
    {"russian", "Ежедневное испытание", false},
    {"vietnamese", "Thử thách hằng ngày, Đặt khối ở đây", false},
    {"turkish", "Günlük meydan okuma: İleri", false},
};

TEST(TextRaster, EveryLanguageOfTheGameHasAllItsGlyphsInTheGameFontAndInArial)
{
    for (const char* font : {"Lato Black", "Arial"}) {
        for (const LanguageCase& c : kLanguages) {
            const TextMetrics m = TextRaster::measure(c.text, styleOf(font, 32.f));
            EXPECT_EQ(m.missingGlyphs, 0) << font << " / " << c.language;
            EXPECT_EQ(m.rightToLeft, c.rightToLeft) << font << " / " << c.language;
            EXPECT_GT(m.size.width, 0.f) << font << " / " << c.language;
        }
    }
}

TEST(TextRaster, ReportsCharactersThatNoFontCovers)
{
    // An unassigned code point and one of the private use area.
    EXPECT_EQ(TextRaster::measure("A\u0378\uE000", styleOf("Lato Black", 32.f)).missingGlyphs, 2);
}

TEST(TextRaster, ArabicLettersJoinIntoTheirConnectedForms)
{
    const TextStyle style = styleOf("Arial", 40.f);
    const float isolated = TextRaster::measure("ب", style).size.width;
    // Joined letters lose the isolated form's tail, so three are narrower than three alone.
    EXPECT_LT(TextRaster::measure("ببب", style).size.width, 2.5f * isolated);
    EXPECT_GT(TextRaster::measure("ب ب ب", style).size.width, 3.f * isolated);
}

TEST(TextRaster, PaintsTheTextColourInsideItsBox)
{
    TextStyle style = styleOf("Lato Black", 40.f);
    style.textColor = {255, 0, 0, 255};
    const TextImage image = TextRaster::render("KORVANE", style);
    ASSERT_FALSE(image.empty());
    EXPECT_EQ(image.width, static_cast<int>(std::ceil(image.metrics.size.width)));
    int solid = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Color4B p = pixelAt(image, x, y);
            // Premultiplied red: green and blue stay zero, red follows coverage.
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.b, 0);
            EXPECT_EQ(p.r, p.a);
            solid += p.a == 255;
        }
    }
    EXPECT_GT(solid, 500);
}

TEST(TextRaster, OutlineEdgesTheGlyphsAndWidensTheBox)
{
    TextStyle style = styleOf("Lato Black", 60.f);
    const TextMetrics plain = TextRaster::measure("I", style);
    style.outline = {{0, 0, 0, 255}, 4.f};
    const TextImage image = TextRaster::render("I", style);
    EXPECT_FLOAT_EQ(image.metrics.size.width, plain.size.width + 8.f);
    EXPECT_FLOAT_EQ(image.metrics.size.height, plain.size.height + 8.f);

    // Across the middle of the stem: dark edge, white core, dark edge.
    const int y = image.height / 2;
    int firstInk = -1;
    for (int x = 0; x < image.width && firstInk < 0; ++x)
        if (pixelAt(image, x, y).a == 255)
            firstInk = x;
    ASSERT_GE(firstInk, 0);
    EXPECT_EQ(pixelAt(image, firstInk, y), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(image, image.width / 2, y), (Color4B{255, 255, 255, 255}));
}

TEST(TextRaster, ShadowFallsBelowRightOfTheText)
{
    TextStyle style = styleOf("Lato Black", 40.f);
    style.shadow = {{0, 0, 0, 255}, {6.f, -6.f}, 0.f};
    const TextImage image = TextRaster::render("_", style); // ink at the bottom of the box
    EXPECT_FLOAT_EQ(image.boxOrigin.x, 0.f);
    EXPECT_GT(image.boxOrigin.y, 0.f) << "the shadow reaches below the box";
    // The lowest painted row and the rightmost painted column are shadow, not text.
    bool sawShadow = false;
    for (int x = 0; x < image.width; ++x) {
        const Color4B p = pixelAt(image, x, image.height - 1);
        EXPECT_EQ(p.r, 0);
        sawShadow = sawShadow || p.a > 0;
    }
    EXPECT_TRUE(sawShadow);
    for (int y = 0; y < image.height; ++y)
        EXPECT_EQ(pixelAt(image, image.width - 1, y).r, 0);
}

TEST(TextRaster, WrapsInsideTheWidthAndGrowsInHeight)
{
    TextStyle style = styleOf("Lato Black", 22.f);
    const char* text = "Blast away jewels and play on! Clear rows and columns to score.";
    const TextMetrics line = TextRaster::measure(text, style);
    style.dimensions = {180.f, 0.f};
    const TextMetrics wrapped = TextRaster::measure(text, style);
    EXPECT_EQ(line.lineCount, 1);
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_FLOAT_EQ(wrapped.size.width, 180.f);
    EXPECT_NEAR(wrapped.size.height, line.size.height * static_cast<float>(wrapped.lineCount), 1.f);
    EXPECT_FALSE(wrapped.overflowed);

    // A set line height spaces the baselines by it.
    style.lineHeight = 40.f;
    const TextMetrics spaced = TextRaster::measure(text, style);
    EXPECT_NEAR(spaced.size.height, line.size.height + 40.f * static_cast<float>(spaced.lineCount - 1), 1.f);
}

TEST(TextRaster, ShrinkLowersTheSizeUntilTheTextFitsItsBox)
{
    TextStyle style = styleOf("Lato Black", 40.f);
    style.dimensions = {120.f, 48.f};
    const char* text = "Extraordinary";
    EXPECT_TRUE(TextRaster::measure(text, style).overflowed) << "without shrink the word spills out";

    style.overflow = TextOverflow::Shrink;
    const TextMetrics shrunk = TextRaster::measure(text, style);
    EXPECT_LT(shrunk.fontSize, 40.f);
    EXPECT_GT(shrunk.fontSize, 10.f);
    EXPECT_EQ(shrunk.size, style.dimensions);
    TextStyle check = style;
    check.fontSize = shrunk.fontSize;
    check.overflow = TextOverflow::None;
    EXPECT_TRUE(TextRaster::fitsWidth(text, check, 120.f));

    // A text that fits keeps its size.
    EXPECT_FLOAT_EQ(TextRaster::measure("Go", style).fontSize, 40.f);
}

TEST(TextRaster, FitsWidthCountsTheOutline)
{
    TextStyle style = styleOf("Lato Black", 30.f);
    const float width = TextRaster::measure("Revive", style).size.width;
    EXPECT_TRUE(TextRaster::fitsWidth("Revive", style, width + 1.f));
    style.outline.width = 3.f;
    EXPECT_FALSE(TextRaster::fitsWidth("Revive", style, width + 1.f));
}

TEST(TextRaster, BadInputGivesAnImageOrNothingButNeverCrashes)
{
    const TextStyle style = styleOf("Lato Black", 30.f);
    EXPECT_TRUE(TextRaster::render("", style).empty());
    EXPECT_FALSE(TextRaster::render("broken \xff\xfe utf-8", style).empty());
    EXPECT_FALSE(TextRaster::render(std::string("cut\0off", 7), style).empty());
    EXPECT_FALSE(TextRaster::render("x", styleOf("No Such Family", 30.f)).empty());
    EXPECT_TRUE(TextRaster::render(std::string(3000, 'W'), style).empty()) << "too wide for a texture";
    TextStyle boundless = style;
    boundless.dimensions = {std::numeric_limits<float>::infinity(), 74.f};
    EXPECT_EQ(TextRaster::measure("Magnet tip", boundless).lineCount, 1);
    EXPECT_TRUE(TextRaster::render("Magnet tip", boundless).empty()) << "a box wider than any image";
}

// A layout may ask for any size; past what an image can hold the text lays out as at the
// largest size, its glyphs found (a face FreeType refuses had none, and leaked in Cairo).
TEST(TextRaster, AFontSizeBeyondAnyImageLaysOutAtTheLargestSize)
{
    const TextMetrics largest = TextRaster::measure("Magnet", styleOf("Lato Black", 4096.f));
    ASSERT_EQ(largest.missingGlyphs, 0);
    ASSERT_GE(largest.size.height, 4096.f);
    for (const float size : {1e5f, 6.8e37f, std::numeric_limits<float>::infinity()}) {
        const TextMetrics m = TextRaster::measure("Magnet", styleOf("Lato Black", size));
        EXPECT_EQ(m.missingGlyphs, 0) << size;
        EXPECT_EQ(m.size, largest.size) << size;
    }
    EXPECT_TRUE(TextRaster::render("Magnet", styleOf("Lato Black", 1e5f)).empty()) << "too large to draw";
}

TextStyle inLanguage(const char* font, float size, const char* language)
{
    TextStyle style = styleOf(font, size);
    style.language = language;
    return style;
}

// The horizontal middle of the painted ink, as a share of the image's width.
float inkCentre(const TextImage& image)
{
    double sum = 0.0, weight = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double a = pixelAt(image, x, y).a;
            sum += a * x;
            weight += a;
        }
    return weight > 0.0 ? static_cast<float>(sum / weight) / static_cast<float>(image.width) : -1.f;
}

TEST(TextRaster, TheLanguagePicksItsOwnGlyphFormsOfSharedCharacters)
{
    // Characters whose strokes differ between the Chinese, Japanese and Korean standards.
    const char* shared = "直骨写角";
    std::vector<std::vector<uint8_t>> painted;
    for (const char* language : {"zh-cn", "zh-tw", "ja", "ko"}) {
        const TextImage image = TextRaster::render(shared, inLanguage("Lato Black", 48.f, language));
        ASSERT_FALSE(image.empty()) << language;
        EXPECT_EQ(image.metrics.missingGlyphs, 0) << language;
        painted.push_back(image.pixels);
    }
    // Korean shares some of these forms with simplified Chinese, not with Japanese.
    for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {1, 2}, {2, 3}})
        EXPECT_NE(painted[size_t(a)], painted[size_t(b)])
            << "languages " << a << " and " << b << " paint alike";

    // The default language stands in for a style that names none.
    TextRaster::setDefaultLanguage("ja");
    EXPECT_EQ(TextRaster::render(shared, styleOf("Lato Black", 48.f)).pixels, painted[2]);
    TextRaster::setDefaultLanguage("");
}

TEST(TextRaster, KoreanWrapsBetweenWordsOnly)
{
    // "Take the rotate items!" in a box that holds the first two words and half the third.
    const std::string head = "회전 아이템을";
    const std::string text = head + " 받으세요!";
    TextStyle style = inLanguage("Lato Black", 30.f, "ko");
    const float headWidth = TextRaster::measure(head, style).size.width;
    style.dimensions = {(headWidth + TextRaster::measure(text, style).size.width) / 2, 0.f};
    const TextMetrics korean = TextRaster::measure(text, style);
    EXPECT_EQ(korean.lineCount, 2);
    EXPECT_NEAR(korean.textSize.width, headWidth, 1.f) << "the last word goes down whole";
    // Without the rule the same line breaks between two syllables of that word.
    style.language = "ja";
    EXPECT_GT(TextRaster::measure(text, style).textSize.width, headWidth + 5.f);
}

TEST(TextRaster, WrappedLinesOfATallFallbackFaceStayWithinOneAndAHalfSizes)
{
    struct Case {
        const char* language;
        const char* text;
        bool keepsItsOwn; // its face's own distance is within the bound
    };
    const Case cases[] = {
        {"ar", "العب مستويات الحدث واحدًا تلو الآخر على الخريطة", false},
        {"fa", "بازی کنید و جواهرات را جمع کنید", false},
        {"zh", "每日挑战开始游戏每日挑战开始游戏", true},
    };
    constexpr float kSize = 26.f;
    for (const Case& c : cases) {
        TextStyle style = inLanguage("Lato Black", kSize, c.language);
        const TextMetrics line = TextRaster::measure(c.text, style);
        style.dimensions = {120.f, 0.f};
        const TextMetrics wrapped = TextRaster::measure(c.text, style);
        ASSERT_GT(wrapped.lineCount, 2) << c.language;
        const float gap = (wrapped.textSize.height - line.textSize.height) / float(wrapped.lineCount - 1);
        if (c.keepsItsOwn)
            EXPECT_NEAR(gap, line.textSize.height, 0.5f) << c.language;
        else
            EXPECT_NEAR(gap, 1.5f * kSize, 0.5f) << c.language << ": its own is " << line.textSize.height;
        EXPECT_GT(gap, line.inkSize.height) << c.language << ": the lines' ink does not overlap";
    }
}

TEST(TextRaster, ARightToLeftLanguageRunsRightToLeftAndMirrorsItsAlignment)
{
    // Starts with the game's name: only the language says which way the line runs.
    const char* text = "Korvane لعبة الجواهر";
    EXPECT_FALSE(TextRaster::measure(text, inLanguage("Arial", 32.f, "en")).rightToLeft);
    for (const char* language : {"ar", "fa"}) {
        TextStyle style = inLanguage("Arial", 32.f, language);
        EXPECT_TRUE(TextRaster::measure(text, style).rightToLeft) << language;
        // Left alignment in a wide box puts the line at the reader's start: the right.
        style.dimensions = {600.f, 0.f};
        const TextImage image = TextRaster::render(text, style);
        EXPECT_GT(inkCentre(image), 0.6f) << language;
        style.hAlign = TextHAlign::Right;
        EXPECT_LT(inkCentre(TextRaster::render(text, style)), 0.4f) << language;
    }
    // Digits alone keep their left-to-right place even in Arabic.
    TextStyle number = inLanguage("Arial", 32.f, "ar");
    number.dimensions = {600.f, 0.f};
    EXPECT_FALSE(TextRaster::measure("12480", number).rightToLeft);
    EXPECT_LT(inkCentre(TextRaster::render("12480", number)), 0.4f);
}

TEST(TextRaster, TheTextSizeShowsATextSpillingOutOfItsFixedBox)
{
    TextStyle style = styleOf("Lato Black", 30.f);
    style.dimensions = {200.f, 40.f};
    const TextMetrics fits = TextRaster::measure("Revive", style);
    EXPECT_EQ(fits.size, style.dimensions);
    EXPECT_LE(fits.textSize.width, 200.f);
    EXPECT_LE(fits.textSize.height, 40.f);
    const TextMetrics spills = TextRaster::measure("Blast away jewels and play on for ever", style);
    EXPECT_EQ(spills.size, style.dimensions);
    EXPECT_GT(spills.textSize.height, 40.f);
    EXPECT_GT(spills.inkSize.height, 40.f);
    EXPECT_TRUE(spills.overflowed);
    EXPECT_LE(fits.inkSize.height, fits.textSize.height) << "Latin ink stays inside its line";
}

} // namespace
} // namespace k2d
