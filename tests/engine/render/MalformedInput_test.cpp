// Inputs the fuzz targets found that the render readers mishandled, kept as fixtures:
// each must now give no object (or its fallback) quickly, and good data must still read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "render/Image.h"
#include "render/PropertyList.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

std::vector<uint8_t> fixture(const std::string& name)
{
    std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/tests/engine/render/inputs/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(MalformedInput, PropertyListNumbersBeyondAnIntReadAsTheFallback)
{
    struct Case {
        const char* value;
        int expected;
    };
    constexpr Case kCases[] = {
        {"<real>12.7</real>", 12},     {"<integer>-2147483648</integer>", -2147483647 - 1},
        {"<real>1e300</real>", 7}, // was a float-to-int cast of infinity
        {"<string>1e999</string>", 7}, {"<integer>2147483648</integer>", 7},
        {"<string>nan</string>", 7},
    };
    for (const Case& c : kCases) {
        std::string error;
        const PlistValue list =
            PlistValue::parse(std::string("<plist><dict><key>n</key>") + c.value + "</dict></plist>", error);
        ASSERT_TRUE(list.isDict()) << c.value << ": " << error;
        EXPECT_EQ(list["n"].asInt(7), c.expected) << c.value;
    }
}

TEST(MalformedInput, PngWhoseChunkRunsPastTheEndIsRefusedAtOnce)
{
    // The decoder used to spin for minutes on these 277 bytes.
    const std::vector<uint8_t> png = fixture("chunk_past_end.png");
    ASSERT_EQ(png.size(), 277u);
    Image image;
    EXPECT_FALSE(image.decode(png.data(), png.size(), "chunk_past_end.png"));
    EXPECT_TRUE(image.empty());

    // The same check passes whole pictures, and a picture cut short is still refused.
    const TempFolder folder;
    const Image written(3, 2, std::vector<uint8_t>(3 * 2 * 4, 0x80), false);
    ASSERT_TRUE(written.savePNG(folder / "whole.png"));
    std::ifstream in(folder / "whole.png", std::ios::binary);
    std::vector<uint8_t> whole{std::istreambuf_iterator<char>(in), {}};
    Image read;
    ASSERT_TRUE(read.decode(whole.data(), whole.size(), "whole.png"));
    EXPECT_EQ(read.width(), 3);
    whole.resize(whole.size() - 20);
    EXPECT_FALSE(read.decode(whole.data(), whole.size(), "cut.png"));
}

TEST(MalformedInput, JpegIsDecodedOnlyWhenItsFrameHeaderGivesASaneSize)
{
    const std::vector<uint8_t> small = fixture("small.jpg");
    Image image;
    ASSERT_TRUE(image.decode(small.data(), small.size(), "small.jpg"));
    EXPECT_EQ(image.width(), 8);
    EXPECT_EQ(image.height(), 8);

    // 18440 x 47360 in 164 bytes: the decoder asked for 2.6 GB before reading a pixel.
    const std::vector<uint8_t> huge = fixture("huge_frame.jpg");
    ASSERT_EQ(huge.size(), 164u);
    Image refused;
    EXPECT_FALSE(refused.decode(huge.data(), huge.size(), "huge_frame.jpg"));
    EXPECT_TRUE(refused.empty());
}

TEST(MalformedInput, PicturesOtherThanPngAndJpegAreNotDecoded)
{
    // The library took both for vector pictures (and leaked on them), the second despite
    // its JPEG signature.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='2' height='2'/>";
    for (const std::string& bytes : {svg, "\xFF\xD8\xFF" + svg}) {
        Image image;
        EXPECT_FALSE(image.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "picture"));
        EXPECT_TRUE(image.empty());
    }
}

} // namespace
} // namespace k2d
