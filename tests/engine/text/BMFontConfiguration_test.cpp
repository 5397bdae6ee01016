// The `.fnt` parser: a small hand-written font, then broken variants of it, each of which
// must be refused with one log line and no crash.
#include "LogCapture.h"
#include "text/BMFontConfiguration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Log.h"

namespace k2d {
namespace {

// Three glyphs on one page, one kerning pair, Windows line ends on two lines.
constexpr const char* kFont =
    R"(info face="Korvane Digits" size=32 bold=1 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1 packed=0
page id=0 file="digits 0.png"
chars count=3
char id=48   x=0  y=0  width=18 height=24 xoffset=1 yoffset=5 xadvance=20 page=0 chnl=15
char id=49   x=19 y=0  width=12 height=24 xoffset=2 yoffset=5 xadvance=14 page=0 chnl=15
char id=1587 x=32 y=0  width=20 height=30 xoffset=-1 yoffset=3 xadvance=19 page=0 chnl=15
kernings count=1
kerning first=49 second=48 amount=-3
)";

using korvane::test::LogCapture;

class BMFontConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override { log_.emplace(LogLevel::Error); }
    void TearDown() override { log_.reset(); }

    // Held in an optional so that the capture begins in SetUp and ends in TearDown instead of
    // lasting as long as the fixture object. The tests reach it through LogCapture's static
    // functions.
    std::optional<LogCapture> log_;
};

TEST_F(BMFontConfigurationTest, ReadsMetricsGlyphsKerningAndPages)
{
    // The first argument is the font's text, not a file to open. The path matters here for its
    // folder, which ends up in front of the page's file name.
    const auto font = BMFontConfiguration::parse(kFont, "atlas/power_num.fnt");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(LogCapture::count(), 0);
    EXPECT_FLOAT_EQ(font->lineHeight(), 36.f);
    EXPECT_FLOAT_EQ(font->base(), 29.f);
    ASSERT_EQ(font->pages().size(), 1u);
    EXPECT_EQ(font->pages()[0], "atlas/digits 0.png") << "pages lie beside the .fnt";

    const BMFontGlyph* one = font->glyph(U'1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rect, Rect(19, 0, 12, 24));
    EXPECT_EQ(one->offset, Vec2(2, 5));
    EXPECT_FLOAT_EQ(one->xAdvance, 14.f);
    // U+0633 is 1587 in decimal, the third glyph of kFont. Its xoffset of -1 also shows that
    // offsets may be negative.
    ASSERT_NE(font->glyph(U'\u0633'), nullptr) << "ids are code points beyond Latin-1";
    EXPECT_EQ(font->glyph(U'\u0633')->offset, Vec2(-1, 3));
    // A character without a glyph gives null, so callers have to check before they read from it.
    EXPECT_EQ(font->glyph(U'2'), nullptr);

    // The font lists first=49 ('1') and second=48 ('0'). The reverse order has no entry and yields
    // 0, which can be added to an advance as it is.
    EXPECT_FLOAT_EQ(font->kerning(U'1', U'0'), -3.f);
    EXPECT_FLOAT_EQ(font->kerning(U'0', U'1'), 0.f) << "pairs are ordered";
}

TEST_F(BMFontConfigurationTest, AcceptsWindowsLineEndsAndAFileWithoutFolder)
{
    std::string crlf;
    for (const char c : std::string(kFont)) {
        // A parser that kept the carriage return would spoil the last value of a line, such as
        // amount=-3.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const auto font = BMFontConfiguration::parse(crlf, "digits.fnt");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->pages()[0], "digits 0.png");
    EXPECT_FLOAT_EQ(font->glyph(U'0')->xAdvance, 20.f);
}

// Changes only the first match, so the search text must be long enough to pick one place: "x=19
// y=0  width=12" reaches the glyph of '1' and no other. The expectation names a search text that
// kFont no longer contains.
std::string replaced(std::string_view what, std::string_view with)
{
    std::string text = kFont;
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), with);
}

TEST_F(BMFontConfigurationTest, RefusesMalformedFontsWithOneLogLine)
{
    // Each entry breaks one thing. The PNG header needs its length of 16 spelled out because it
    // contains zero bytes that would otherwise end the string early. Id 9999999 lies above
    // 1114111, the last Unicode code point. The final entry stops after "chars count=3", so the
    // announced glyphs never come.
    const std::string broken[] = {
        "",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        replaced("common lineHeight=36 base=29", "common base=29"),
        replaced("lineHeight=36", "lineHeight=0"),
        replaced("lineHeight=36", "lineHeight=3x"),
        replaced("page id=0 file=\"digits 0.png\"", "page id=0"),
        replaced("page id=0", "page id=1"),
        replaced("pages=1", "pages=2"),
        replaced("x=19 y=0  width=12", "x=19 y=0  width=-12"),
        replaced("char id=48   x=0", "char id=48   x=zero"),
        replaced("xadvance=14 page=0", "xadvance=14 page=3"),
        replaced("char id=1587", "char id=9999999"),
        replaced("kerning first=49 second=48 amount=-3", "kerning first=49 amount=-3"),
        std::string(kFont).substr(0, std::string(kFont).find("char id=48")),
    };
    for (const std::string& text : broken) {
        // Empties the capture so that the count below belongs to this text alone.
        LogCapture::take();
        EXPECT_FALSE(BMFontConfiguration::parse(text, "atlas/bad.fnt").has_value()) << text;
        EXPECT_EQ(LogCapture::count(), 1) << text;
    }
}

} // namespace
} // namespace k2d
