// Sheet frames stretched far past their size, as a layout builds an image view whose size
// differs from its picture's: plain, trimmed and rotated frames, stretched one way and
// both, must cover their whole box, and the sprite batched after them must still draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../EngineTest.h"
#include "../render/RenderFixture.h"
#include "layout/LayoutLoader.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

namespace k2d {
namespace {

using test::at;
using test::kBlack;
using test::kBlue;
using test::kGreen;
using test::kRed;
using test::kWhite;
using test::near;

// One 24 x 4 page, so every frame batches with the others. From the left: "plain" (4 x 4
// red), "trim" (4 x 4 blue, the top-right quarter of an 8 x 8 picture), "turn" (a 2 x 4
// white picture stored turned, 4 x 2) and "clock" (4 x 4 green); transparent gaps between.
constexpr int kPageWidth = 24;
constexpr int kPageHeight = 4;

struct PageFrame {
    const char* name;
    int x, width, height; // the stored region, from the page's top left
    Color4B color;
    bool rotated;
    Vec2 offset;
    Size original;
};

constexpr PageFrame kFrames[] = {
    {"stretch/plain.png", 0, 4, 4, kRed, false, {0, 0}, {4, 4}},
    {"stretch/trim.png", 6, 4, 4, kBlue, false, {2, 2}, {8, 8}},
    {"stretch/turn.png", 12, 4, 2, kWhite, true, {0, 0}, {2, 4}},
    {"stretch/clock.png", 18, 4, 4, kGreen, false, {0, 0}, {4, 4}},
};

class StretchedFrameTest : public EngineTest {
protected:
    void SetUp() override
    {
        ASSERT_NE(test::GLHarness::get().window, nullptr) << "no GL context";
        EngineTest::SetUp();
        std::vector<uint8_t> pixels(kPageWidth * kPageHeight * 4, 0);
        for (const PageFrame& f : kFrames) {
            for (int y = 0; y < f.height; ++y) {
                for (int x = f.x; x < f.x + f.width; ++x) {
                    const auto i = static_cast<size_t>(y * kPageWidth + x) * 4;
                    pixels[i] = f.color.r;
                    pixels[i + 1] = f.color.g;
                    pixels[i + 2] = f.color.b;
                    pixels[i + 3] = f.color.a;
                }
            }
        }
        Texture2D* page = Texture2D::create(Image(kPageWidth, kPageHeight, std::move(pixels), false));
        ASSERT_NE(page, nullptr);
        for (const PageFrame& f : kFrames) {
            // A rotated frame's rectangle has the picture's width and height.
            const Size shown = f.rotated ? Size(f.height, f.width) : Size(f.width, f.height);
            SpriteFrameCache::getInstance().addSpriteFrame(
                SpriteFrame::create(page, Rect(Vec2(f.x, 0), shown), f.rotated, f.offset, f.original),
                f.name);
        }
    }
    void TearDown() override
    {
        for (const PageFrame& f : kFrames) {
            SpriteFrameCache::getInstance().removeSpriteFrameByName(f.name);
        }
        LayoutLoader::clearCache();
        EngineTest::TearDown();
    }

    static Image draw(Node& root)
    {
        test::GLHarness& gl = test::GLHarness::get();
        drawFrame(gl.renderer, root, nullptr, test::kFrameWidth, test::kFrameHeight);
        return gl.renderer.readViewport();
    }
};

TEST_F(StretchedFrameTest, StretchedFramesCoverTheirBoxAndTheNextSpriteStillDraws)
{
    struct Case {
        const char* label;
        const char* frame;
        Size size;
        Rect painted; // in the box, from its bottom left
        Color4B color;
        Size texels; // the painted part's size in the page
    };
    const Case cases[] = {
        {"plain, 60 x wide", "stretch/plain.png", {240, 8}, {0, 0, 240, 8}, kRed, {4, 4}},
        {"plain, 40 x high", "stretch/plain.png", {8, 160}, {0, 0, 8, 160}, kRed, {4, 4}},
        {"plain, both ways", "stretch/plain.png", {240, 200}, {0, 0, 240, 200}, kRed, {4, 4}},
        {"plain, 8 x wide", "stretch/plain.png", {32, 4}, {0, 0, 32, 4}, kRed, {4, 4}},
        // The trimmed picture keeps its place in the untrimmed box: the top-right quarter.
        {"trimmed, 30 x wide", "stretch/trim.png", {240, 16}, {120, 8, 120, 8}, kBlue, {4, 4}},
        {"trimmed, both ways", "stretch/trim.png", {240, 200}, {120, 100, 120, 100}, kBlue, {4, 4}},
        {"rotated, 72 x wide", "stretch/turn.png", {144, 8}, {0, 0, 144, 8}, kWhite, {2, 4}},
        {"rotated, both ways", "stretch/turn.png", {200, 160}, {0, 0, 200, 160}, kWhite, {2, 4}},
    };
    constexpr Vec2 kBoxAt{8, 40};  // every box fits the 256 x 256 frame
    constexpr Vec2 kClockAt{4, 4}; // below every box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string json = std::string(R"({"root": {"children": [
            {"type": "ImageView", "name": "band", "frame": ")") +
                                 c.frame + R"(", "anchor": [0, 0], "position": [8, 40], "size": [)" +
                                 std::to_string(c.size.width) + ", " + std::to_string(c.size.height) +
                                 R"(]},
            {"type": "Sprite", "name": "clock", "frame": "stretch/clock.png", "anchor": [0, 0],
             "position": [4, 4], "scale": 2}]}})";
        RefPtr<Node> root = LayoutLoader::createNode(json, "ui/Stretch.csb");
        ASSERT_TRUE(root);
        const Image frame = draw(*root);

        // Inside the painted part, kept from its edges where the filter blends the outer
        // texels with the page's empty gaps: half a texel, as stretched, or two pixels.
        const float marginX = std::max(2.f, c.painted.size.width / c.texels.width / 2.f);
        const float marginY = std::max(2.f, c.painted.size.height / c.texels.height / 2.f);
        const float left = kBoxAt.x + c.painted.getMinX() + marginX;
        const float bottom = kBoxAt.y + c.painted.getMinY() + std::min(marginY, c.painted.size.height / 2.f);
        const float right = std::min(kBoxAt.x + c.painted.getMaxX() - marginX - 1.f, test::kFrameWidth - 1.f);
        const float top = std::min(kBoxAt.y + c.painted.getMaxY() - marginY - 1.f, test::kFrameHeight - 1.f);
        for (float fx : {0.f, 0.5f, 1.f}) {
            for (float fy : {0.f, 0.5f, 1.f}) {
                const int x = static_cast<int>(left + (right - left) * fx);
                const int y = static_cast<int>(bottom + (bottom < top ? (top - bottom) * fy : 0.f));
                EXPECT_TRUE(near(at(frame, x, y), c.color, 8)) << "at " << x << ", " << y;
            }
        }
        if (c.painted.getMinX() > 0.f) { // the trimmed-away bottom left stays clear
            EXPECT_TRUE(
                near(at(frame, static_cast<int>(kBoxAt.x) + 2, static_cast<int>(kBoxAt.y) + 2), kBlack));
        }
        EXPECT_TRUE(
            near(at(frame, static_cast<int>(kClockAt.x) + 4, static_cast<int>(kClockAt.y) + 4), kGreen))
            << "the clock";
    }
}

} // namespace
} // namespace k2d
