// Bitmap-font and character-map labels on small fonts written by the test: the layout
// (advances, kerning, letter spacing, lines, wrap width, alignment), the pixels drawn from
// the pages, and fonts that are missing or broken.
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "../render/RenderFixture.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "core/Log.h"
#include "text/LabelAtlas.h"
#include "text/LabelBMFont.h"

namespace k2d::test {
namespace {

// '0' is a red 18 x 24 cell, '1' a green 12 x 24 one; a space only advances.
constexpr const char* kDigitsFnt = R"(info face="digits" size=32
common lineHeight=36 base=29 scaleW=64 scaleH=32 pages=1
page id=0 file="digits.png"
chars count=3
char id=32 x=0  y=0 width=0  height=0  xoffset=0 yoffset=0 xadvance=8  page=0
char id=48 x=0  y=0 width=18 height=24 xoffset=1 yoffset=5 xadvance=20 page=0
char id=49 x=19 y=0 width=12 height=24 xoffset=2 yoffset=5 xadvance=14 page=0
kernings count=1
kerning first=49 second=48 amount=-3
)";

using korvane::test::LogCapture;
using korvane::test::TempFolder;

class GlyphLabelTest : public RenderTest {
protected:
    static void SetUpTestSuite()
    {
        folder() = std::make_unique<TempFolder>();
        // The page: red and green cells where the two glyphs lie.
        writePng("digits.png", 64, 32, [](int x, int y) {
            if (y < 24 && x < 18)
                return kRed;
            if (y < 24 && x >= 19 && x < 31)
                return kGreen;
            return Color4B{0, 0, 0, 0};
        });
        writeFile("digits.fnt", kDigitsFnt);
        std::string tall = kDigitsFnt;
        tall.replace(tall.find("lineHeight=36"), 13, "lineHeight=50");
        writeFile("tall.fnt", tall);
        writeFile("broken.fnt", "common lineHeight=36\nchar id=48\n");
        for (const char* page : {"garbage", "absent"}) {
            std::string font = kDigitsFnt;
            font.replace(font.find("digits.png"), 10, std::string(page) + ".png");
            writeFile((std::string(page) + ".fnt").c_str(), font);
        }
        writeFile("garbage.png", "these bytes are no picture");
        // A character map of 3 x 2 cells of 16 x 20, one colour a cell.
        writePng("map.png", 48, 40, [](int x, int y) {
            constexpr Color4B cells[] = {kRed, kGreen, kBlue, kWhite, {255, 255, 0, 255}, {255, 0, 255, 255}};
            return cells[y / 20 * 3 + x / 16];
        });
    }
    static void TearDownTestSuite() { folder().reset(); }

    void SetUp() override
    {
        RenderTest::SetUp();
        // Lines of warning or error level: each refused file is to give exactly one.
        log_.emplace(LogLevel::Warn);
    }
    void TearDown() override
    {
        log_.reset();
        RenderTest::TearDown();
    }

    static std::unique_ptr<TempFolder>& folder()
    {
        static std::unique_ptr<TempFolder> made;
        return made;
    }
    static std::filesystem::path dir() { return folder()->root(); }
    static std::string file(const char* name) { return (dir() / name).string(); }
    static void writeFile(const char* name, const std::string& text) { std::ofstream(file(name)) << text; }
    template <typename Paint>
    static void writePng(const char* name, int width, int height, Paint paint)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Color4B c = paint(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        ASSERT_TRUE(Image(width, height, std::move(rgba), true).savePNG(file(name)));
    }

    // Left edge and top of each glyph quad, in order.
    static std::vector<Vec2> corners(const GlyphLabel& label)
    {
        std::vector<Vec2> out;
        for (const V2F_C4B_T2F_Quad& q : label.getQuads())
            out.push_back(q.tl.vertices);
        return out;
    }

    std::optional<LogCapture> log_;
};

TEST_F(GlyphLabelTest, BitmapFontAdvancesKernsAndSpacesItsGlyphs)
{
    RefPtr<LabelBMFont> label = LabelBMFont::create("10", file("digits.fnt"));
    ASSERT_NE(label, nullptr);
    // '1' advances 14, the pair 1-0 kerns -3, '0' advances 20.
    EXPECT_EQ(label->getContentSize(), Size(31.f, 36.f));
    EXPECT_EQ(corners(*label), (std::vector<Vec2>{{2.f, 31.f}, {12.f, 31.f}}));

    label->setAdditionalKerning(-5.f);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 26.f);
    label->setAdditionalKerning(0.f);

    label->setString("1x0"); // a character the font lacks is left out
    EXPECT_FLOAT_EQ(label->getContentSize().width, 31.f);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0.f, 36.f));
    EXPECT_TRUE(label->getQuads().empty());
}

TEST_F(GlyphLabelTest, BitmapFontLinesAlignAndWrapInsideTheWidth)
{
    RefPtr<LabelBMFont> label = LabelBMFont::create("1\n10", file("digits.fnt"), 0.f, TextHAlign::Center);
    EXPECT_EQ(label->getContentSize(), Size(31.f, 72.f));
    // The short first line sits (31 - 14) / 2 in, one line height above the second.
    EXPECT_EQ(corners(*label), (std::vector<Vec2>{{10.5f, 67.f}, {2.f, 31.f}, {12.f, 31.f}}));

    label->setAlignment(TextHAlign::Right);
    EXPECT_FLOAT_EQ(corners(*label)[0].x, 17.f + 2.f);

    // "10 10" is exactly 70 wide; the third word goes to a new line.
    label->setAlignment(TextHAlign::Left);
    label->setWidth(70.f);
    label->setString("10 10 10");
    EXPECT_EQ(label->getContentSize(), Size(70.f, 72.f));
    EXPECT_EQ(label->getQuads().size(), 6u);
    EXPECT_FLOAT_EQ(corners(*label)[4].y, 31.f);
}

TEST_F(GlyphLabelTest, BitmapFontDrawsItsGlyphsFromThePage)
{
    RefPtr<Node> root = Node::create();
    LabelBMFont* label = LabelBMFont::create("01", file("digits.fnt"));
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(100, 100);
    root->addChild(label);

    const Image frame = draw(*root);
    // '0' covers x 101..118 and '1' x 122..133 (20 + 2 in), both y 107..130.
    EXPECT_TRUE(near(at(frame, 110, 118), kRed));
    EXPECT_TRUE(near(at(frame, 127, 118), kGreen));
    EXPECT_TRUE(near(at(frame, 120, 118), kBlack)) << "the gap between them";
    EXPECT_TRUE(near(at(frame, 110, 133), kBlack)) << "above the glyphs";
}

TEST_F(GlyphLabelTest, BitmapFontRefusesMissingAndBrokenFilesAndKeepsItsFont)
{
    EXPECT_EQ(LabelBMFont::create("1", file("missing.fnt")), nullptr);
    EXPECT_EQ(LogCapture::count(), 1);
    EXPECT_EQ(LabelBMFont::create("1", file("broken.fnt")), nullptr);
    EXPECT_EQ(LogCapture::count(), 2);

    RefPtr<LabelBMFont> label = LabelBMFont::create("10", file("digits.fnt"));
    EXPECT_FALSE(label->setBMFontFilePath(file("missing.fnt")));
    EXPECT_EQ(label->getBMFontFilePath(), file("digits.fnt"));
    EXPECT_EQ(label->getContentSize(), Size(31.f, 36.f));

    EXPECT_TRUE(label->setBMFontFilePath(file("tall.fnt")));
    EXPECT_EQ(label->getContentSize(), Size(31.f, 50.f));
    EXPECT_EQ(LogCapture::count(), 3);

    // A sound font file whose page is absent or no picture would draw nothing.
    for (const char* font : {"garbage.fnt", "absent.fnt"}) {
        LogCapture::take();
        EXPECT_EQ(LabelBMFont::create("1", file(font)), nullptr) << font;
        EXPECT_EQ(LogCapture::count(), 1) << font;
        EXPECT_FALSE(label->setBMFontFilePath(file(font))) << font;
        EXPECT_EQ(label->getBMFontFilePath(), file("tall.fnt"));
    }
}

TEST_F(GlyphLabelTest, CharacterMapCutsEqualCellsFromTheStartCharacter)
{
    RefPtr<Node> root = Node::create();
    LabelAtlas* label = LabelAtlas::create("0123", file("map.png"), 16, 20, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(64.f, 20.f));
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(50, 50);
    root->addChild(label);

    const Image frame = draw(*root);
    constexpr Color4B expected[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(at(frame, 58 + 16 * i, 60), expected[i])) << i;

    label->setString("0/9"); // before the start and past the last cell: left out
    EXPECT_FLOAT_EQ(label->getContentSize().width, 16.f);
    label->setString("012");
    label->setAdditionalKerning(-5.f);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 38.f);
}

TEST_F(GlyphLabelTest, CharacterMapWithoutImageOrCellsIsRefused)
{
    EXPECT_EQ(LabelAtlas::create("1", file("missing.png"), 16, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", file("map.png"), 0, 20, '0'), nullptr);
    EXPECT_EQ(LabelAtlas::create("1", file("map.png"), 64, 20, '0'), nullptr);
    EXPECT_EQ(LogCapture::count(), 3);
}

} // namespace
} // namespace k2d::test
