// A font recipe becomes a BMFont description whose glyphs sit on its page.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"
#include "assetc/FileIo.h"
#include "assetc/ImageFile.h"

using namespace assetc;
using korvane::test::TempFolder;

// Compiles one recipe and reads the description line by line, telling the kinds of line apart by
// how many fields sscanf fills. The common line must come before the char lines, which are
// compared with the sizes and baseline it sets.
TEST(BitmapFont, DescribesEveryCharacterOnItsPage)
{
    TempFolder temp;
    const auto recipe = temp.write("t.font.json", R"({"family": "Lato Black", "size": 40, "fill": "#ffffff",
        "outline": 3, "outlineColor": "#06222b", "shadowY": 3, "chars": "AV 0123456789"})");
    const auto failure = compileFont(recipe, temp.root() / "out/t.fnt");
    // The streamed text is evaluated only when the assertion fails, so failure holds a value
    // whenever it is read.
    ASSERT_EQ(failure, std::nullopt) << failure->text();
    auto page = loadPng(temp.root() / "out/t.png");
    ASSERT_TRUE(page);
    auto text = readWholeFile(temp.root() / "out/t.fnt");
    ASSERT_TRUE(text);

    std::istringstream lines(*text);
    std::string line;
    int chars = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
    bool kernsAV = false;
    while (std::getline(lines, line)) {
        unsigned id = 0, first = 0, second = 0;
        int x, y, w, h, xo, yo, adv, amount;
        if (std::sscanf(line.c_str(), "common lineHeight=%d base=%d scaleW=%d scaleH=%d", &lineHeight, &base,
                        &scaleW, &scaleH) == 4) {
            EXPECT_EQ(scaleW, page->width());
            EXPECT_EQ(scaleH, page->height());
        } else if (std::sscanf(line.c_str(),
                               "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d",
                               &id, &x, &y, &w, &h, &xo, &yo, &adv) == 8) {
            ++chars;
            EXPECT_GT(adv, 0) << id;
            EXPECT_LE(x + w, scaleW) << id;
            EXPECT_LE(y + h, scaleH) << id;
            // A space has nothing to draw, so it has no width but must still advance; the ink
            // checks below do not apply to it.
            if (id == ' ') {
                EXPECT_EQ(w, 0);
                continue;
            }
            EXPECT_GT(w, 0) << id;
            // The glyph's own edge: an opaque dark pixel somewhere inside its rectangle.
            bool inked = false;
            for (int py = y; py < y + h && !inked; ++py)
                for (int px = x; px < x + w && !inked; ++px)
                    inked = page->at(px, py)[3] == 255;
            EXPECT_TRUE(inked) << id;
            // Digits stand on the baseline: their bottom lies near it (shadow and edge below).
            if (id >= '0' && id <= '9') {
                // The offset plus the height is the glyph's bottom, measured from the top of the
                // line. The two threes are the recipe's outline and shadowY: with a base of 40 the
                // bottom may lie from 43 to 49.
                EXPECT_NEAR(yo + h, base + 3 + 3, 3) << id;
            }
        } else if (std::sscanf(line.c_str(), "kerning first=%u second=%u amount=%d", &first, &second,
                               &amount) == 3) {
            // Or-ing keeps a match once it is found, whatever pairs follow. A negative amount
            // draws the pair closer.
            kernsAV |= first == 'A' && second == 'V' && amount < 0;
        }
    }
    // Two letters, one space and ten digits.
    EXPECT_EQ(chars, 13);
    // A loose bound for size 40, which also fails if no common line was read and the height stayed
    // 0.
    EXPECT_GT(lineHeight, 30);
    EXPECT_TRUE(kernsAV) << "Lato sets A and V closer together";
}

// A character drawn as another text takes that text's glyph: the "*" of "*3" reads as "x3".
TEST(BitmapFont, ACharacterDrawnAsAnotherTakesItsShape)
{
    TempFolder temp;
    // The x is in the set to be compared with the star, and the 3 serves as a glyph that must
    // differ.
    const auto recipe = temp.write("t.font.json", R"({"family": "Lato Black", "size": 40, "outline": 3,
        "chars": "*x3", "drawAs": {"*": "x"}})");
    const auto failure = compileFont(recipe, temp.root() / "out/t.fnt");
    ASSERT_EQ(failure, std::nullopt) << failure->text();
    auto text = readWholeFile(temp.root() / "out/t.fnt");
    ASSERT_TRUE(text);
    // The position on the page is left out, since only shape and spacing are compared.
    std::map<unsigned, std::array<int, 5>> glyphs; // width, height, xoffset, yoffset, xadvance
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned id = 0;
        int x, y, w, h, xo, yo, adv;
        if (std::sscanf(line.c_str(),
                        "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id, &x,
                        &y, &w, &h, &xo, &yo, &adv) == 8)
            glyphs[id] = {w, h, xo, yo, adv};
    }
    // Must stop the test on failure: indexing the map adds zeros for a missing character, so two
    // missing glyphs would compare equal below.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs['*'], glyphs['x']);
    // Without this, a font that drew every character alike would pass.
    EXPECT_NE(glyphs['*'], glyphs['3']);
}
