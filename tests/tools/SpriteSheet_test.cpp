// Sheets: frames trimmed and placed, edges extruded only where the art reaches its border,
// and a description that reads back as written.
#include <gtest/gtest.h>

#include <cstring>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"
#include "assetc/FileIo.h"
#include "assetc/ImageFile.h"
#include "assetc/Plist.h"
#include "assetc/SpriteSheet.h"

using namespace assetc;

namespace {

using korvane::test::TempFolder;

// A frame of size w x h that is transparent except for an opaque colour over `fill`.
SheetFrame frame(const std::string& name, int w, int h, PixelRect fill, uint8_t red)
{
    // The right and bottom of `fill` are exclusive: {5, 3, 15, 10} paints columns 5 to 19 and rows
    // 3 to 12. Pixels outside it are expected to stay transparent, which is what gives the packer
    // something to trim.
    Image image(w, h);
    for (int y = fill.y; y < fill.bottom(); ++y) {
        for (int x = fill.x; x < fill.right(); ++x) {
            uint8_t* p = image.at(x, y);
            // Red marks the frame while green and blue hold the pixel's own column and row, so
            // within one small frame no two painted pixels are alike. A match on the page
            // therefore tells exactly which source pixel was copied.
            p[0] = red;
            p[1] = static_cast<uint8_t>(x);
            p[2] = static_cast<uint8_t>(y);
            p[3] = 255;
        }
    }
    return {name, image};
}

// Compares all channels, alpha included, so a transparent pixel never passes for an opaque one.
bool samePixel(const Image& image, int x1, int y1, int x2, int y2)
{
    return std::memcmp(image.at(x1, y1), image.at(x2, y2), Image::kChannels) == 0;
}

} // namespace

// Packs one frame that fills its canvas and one that touches just the right border, then reads the
// page around each. Colour must be repeated outwards where the art meets the border of its frame,
// and not where trimming cut away a transparent margin, since there the art's edge is meant to
// fade into nothing.
TEST(SpriteSheet, TrimsAndExtrudesOnlyTheSidesThatReachTheBorder)
{
    // "edge" fills its whole frame; "inset" leaves a transparent margin on three sides and
    // runs to the right border.
    auto sheet = SpriteSheet::pack(
        {frame("edge.png", 10, 8, {0, 0, 10, 8}, 200), frame("inset.png", 20, 20, {5, 3, 15, 10}, 100)},
        "test.sheet");
    ASSERT_TRUE(sheet) << sheet.error().text();
    const Image& page = sheet->page();
    const PlacedFrame& edge = sheet->frames()[0];
    const PlacedFrame& inset = sheet->frames()[1];
    ASSERT_EQ(edge.name, "edge.png");
    // The trimmed rect keeps the original frame's coordinates: 5 columns are gone on the left, 3
    // rows on top and 7 at the bottom, none on the right.
    EXPECT_EQ(inset.sourceRect, (PixelRect{5, 3, 15, 10}));
    EXPECT_EQ(inset.sourceSize, (PixelSize{20, 20}));

    const PixelRect& r = edge.rect;
    // Steps outwards through each ring of the extrusion. The corner pixel must also spread
    // diagonally, and each side must repeat its outermost pixel, not continue the pattern.
    for (int i = 1; i <= SpriteSheet::kExtrusion; ++i) {
        EXPECT_TRUE(samePixel(page, r.x, r.y, r.x - i, r.y - i)) << "corner";
        EXPECT_TRUE(samePixel(page, r.right() - 1, r.y + 3, r.right() - 1 + i, r.y + 3)) << "right";
        EXPECT_TRUE(samePixel(page, r.x + 4, r.bottom() - 1, r.x + 4, r.bottom() - 1 + i)) << "bottom";
    }
    const PixelRect& q = inset.rect;
    // right() - 1 is the last column of the art and right() + 1 the second column beyond it, so
    // this needs an extrusion at least two pixels deep.
    EXPECT_TRUE(samePixel(page, q.right() - 1, q.y + 2, q.right() + 1, q.y + 2))
        << "reaches the right border";
    EXPECT_EQ(page.at(q.x - 1, q.y + 2)[3], 0) << "trimmed left stays transparent";
    EXPECT_EQ(page.at(q.x + 2, q.y - 1)[3], 0) << "trimmed top stays transparent";
    EXPECT_EQ(page.at(q.x + 2, q.bottom())[3], 0) << "trimmed bottom stays transparent";
}

// Compiles two SVGs, one of them in a subfolder, and checks the written plist and PNG against each
// other and against the art's known geometry.
TEST(SpriteSheet, DescriptionRoundTripsThroughItsFiles)
{
    TempFolder temp;
    temp.write("ui.sheet/img/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48">
        <rect x="8" y="4" width="20" height="30" fill="#f0354b"/></svg>)");
    temp.write("ui.sheet/img/b/c.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">
        <rect width="16" height="16" fill="#3a6cf5" opacity="0.5"/></svg>)");
    const auto plistPath = temp.root() / "out/ui.plist";
    // Nothing creates the "out" folder beforehand, so the step has to make it.
    ASSERT_EQ(compileSheet(temp.root() / "ui.sheet", plistPath), std::nullopt);

    auto text = readWholeFile(plistPath);
    ASSERT_TRUE(text);
    auto parsed = parsePlist(*text, plistPath.string());
    ASSERT_TRUE(parsed) << parsed.error().text();
    const Plist* frames = parsed->find("frames");
    ASSERT_TRUE(frames);
    // Frames are keyed by their path within the sheet folder, with the .svg extension turned into
    // .png.
    const Plist* a = frames->find("img/a.png");
    ASSERT_TRUE(a);
    ASSERT_TRUE(frames->find("img/b/c.png"));
    EXPECT_EQ(a->find("sourceColorRect")->string(), "{{8,4},{20,30}}");
    EXPECT_EQ(a->find("sourceSize")->string(), "{64,48}");
    // Trimmed centre (18, 19) against the frame centre (32, 24), y up.
    EXPECT_EQ(a->find("offset")->string(), "{-14,5}");
    EXPECT_FALSE(a->find("rotated")->boolean());
    EXPECT_EQ(parsed->find("metadata")->find("textureFileName")->string(), "ui.png");

    auto page = loadPng(temp.root() / "out/ui.png");
    ASSERT_TRUE(page);
    // The size in the description must be that of the page actually saved beside it.
    EXPECT_EQ(parsed->find("metadata")->find("size")->string(),
              "{" + std::to_string(page->width()) + "," + std::to_string(page->height()) + "}");
    // The half-transparent blue frame is stored premultiplied: colour scaled by alpha.
    const std::string c = frames->find("img/b/c.png")->find("frame")->string();
    int x = 0, y = 0;
    // Reads just the position from a text like {{x,y},{w,h}}; a result of 2 means both numbers
    // were found.
    ASSERT_EQ(std::sscanf(c.c_str(), "{{%d,%d}", &x, &y), 2);
    // The art fills its 16 by 16 frame, so nothing is trimmed and 8 pixels in from the corner lies
    // near the middle, away from the edges.
    const uint8_t* pixel = page->at(x + 8, y + 8);
    EXPECT_NEAR(pixel[3], 128, 1);
    // With alpha 128, a blue of 245 becomes 245 * 128 / 255, about 123. Straight colour would
    // leave 245 here and fail.
    EXPECT_NEAR(pixel[2], 0xf5 * pixel[3] / 255, 2);
}

// A frame table fills the placeholders of one SVG template per frame. The first gem takes its size
// from the defaults and becomes 8 wide; the second overrides it with 16. The rect drawn is 4 wide
// in both, so the sizes checked are those of the whole frame before trimming.
TEST(SpriteSheet, FrameTablesDrawManyFramesFromOneTemplate)
{
    TempFolder temp;
    temp.write("t.sheet/gem.svgt", R"(<svg xmlns="http://www.w3.org/2000/svg" width="{{size}}" height="8">
        <rect width="4" height="8" fill="{{color}}"/></svg>)");
    temp.write("t.sheet/gems.frames.json", R"({"template": "gem.svgt", "defaults": {"size": "8"},
        "frames": {"gem_1.png": {"color": "#ff0000"}, "gem_2.png": {"color": "#00ff00", "size": "16"}}})");
    ASSERT_EQ(compileSheet(temp.root() / "t.sheet", temp.root() / "t.plist"), std::nullopt);
    auto parsed = parsePlist(*readWholeFile(temp.root() / "t.plist"), "t.plist");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->find("frames")->find("gem_1.png")->find("sourceSize")->string(), "{8,8}");
    EXPECT_EQ(parsed->find("frames")->find("gem_2.png")->find("sourceSize")->string(), "{16,8}");
}
