// Sprites drawn by the real renderer and read back: placement, tint and premultiplied
// blending, additive blending, flips, the grey program, and frames of a sheet (trimmed and rotated).
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "LogCapture.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "core/Log.h"
#include "render/ShaderCache.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace k2d::test {
namespace {

using korvane::test::TempFolder;

using SpriteTest = RenderTest;

TEST_F(SpriteTest, DrawsItsTextureCentredOnItsPositionWithItsScale)
{
    RefPtr<Node> root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kRed, 20, 10));
    sprite->setPosition(100, 60);
    sprite->setScale(2.f);
    root->addChild(sprite);

    const Image frame = draw(*root);
    // 40 x 20 around (100, 60): x 80..119, y 50..69.
    EXPECT_TRUE(near(at(frame, 100, 60), kRed));
    // One pixel inside the bottom-left corner (80, 50); the next check is one pixel inside the
    // top-right corner (119, 69).
    EXPECT_TRUE(near(at(frame, 81, 51), kRed));
    EXPECT_TRUE(near(at(frame, 118, 68), kRed));
    // The four black checks lie two pixels outside the sprite, one on each side, so a wrong size
    // or a shifted centre fails at least one of them.
    EXPECT_TRUE(near(at(frame, 78, 60), kBlack));
    EXPECT_TRUE(near(at(frame, 121, 60), kBlack));
    EXPECT_TRUE(near(at(frame, 100, 71), kBlack));
    EXPECT_TRUE(near(at(frame, 100, 48), kBlack));
}

TEST_F(SpriteTest, TintAndOpacityBlendPremultipliedOverWhatIsBelow)
{
    RefPtr<Node> root = Node::create();
    // Straight half-alpha white in the file becomes premultiplied grey in the texture.
    Sprite* halfWhite = Sprite::createWithTexture(solidTexture({255, 255, 255, 128}, 16, 16));
    halfWhite->setPosition(40, 40);
    Sprite* tinted = Sprite::createWithTexture(solidTexture(kWhite, 16, 16));
    tinted->setPosition(80, 40);
    // The texture is white, so the tint alone decides the colour: red at opacity 128 adds 128 red
    // and leaves 127 of the 255 blue below.
    tinted->setColor({255, 0, 0});
    tinted->setOpacity(128);
    root->addChild(halfWhite);
    root->addChild(tinted);

    // An opaque blue background makes the share of what lies below readable in the blue channel.
    const Image frame = draw(*root, {0.f, 0.f, 1.f, 1.f});
    // Premultiplied white at alpha 128 is 128 in each channel, and blue gets 127 more from below,
    // 255 in all. Without the premultiplying, red and green would come out at 255 instead of 128.
    EXPECT_TRUE(near(at(frame, 40, 40), {128, 128, 255, 255}));
    EXPECT_TRUE(near(at(frame, 80, 40), {128, 0, 127, 255}));
}

TEST_F(SpriteTest, AdditiveBlendAddsToWhatIsBelowAndSaturates)
{
    RefPtr<Node> root = Node::create();
    const auto additive = [&](Color4B color, float x) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(color, 16, 16));
        sprite->setPosition(x, 40);
        sprite->setBlendFunc(BlendFunc::ADDITIVE);
        root->addChild(sprite);
    };
    // The sprites are 16 wide, so the first two overlap by 8 columns, which gives places with one
    // layer and with two in the same frame.
    additive({0, 100, 0, 255}, 40); // x 32..47
    additive({0, 100, 0, 255}, 48); // x 40..55: over the first on 40..47
    additive({100, 0, 0, 255}, 120);

    const Image frame = draw(*root, {0.8f, 0.f, 0.f, 1.f}); // red 204 below
    EXPECT_TRUE(near(at(frame, 35, 40), {204, 100, 0, 255}));
    // Inside the overlap both greens add up, 100 + 100 = 200, while the red below stays at 204
    // because neither sprite has any.
    EXPECT_TRUE(near(at(frame, 44, 40), {204, 200, 0, 255}));
    EXPECT_TRUE(near(at(frame, 52, 40), {204, 100, 0, 255}));
    // 204 + 100 = 304 is more than a channel holds and stops at 255.
    EXPECT_TRUE(near(at(frame, 120, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 80, 40), {204, 0, 0, 255}));
}

TEST_F(SpriteTest, FlipsMirrorThePictureAndGreyDrawsLuminance)
{
    // Left half red, right half green.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Different halves are needed here: a picture of one colour would look the same
            // flipped or not.
            const Color4B c = x < 8 ? kRed : kGreen;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    RefPtr<Texture2D> texture = Texture2D::create(Image(16, 8, std::move(pixels), true));
    RefPtr<Node> root = Node::create();
    Sprite* plain = Sprite::createWithTexture(texture);
    plain->setPosition(40, 100);
    Sprite* flipped = Sprite::createWithTexture(texture);
    flipped->setPosition(80, 100);
    flipped->setFlippedX(true);
    Sprite* grey = Sprite::createWithTexture(texture);
    grey->setPosition(120, 100);
    // The program is set per sprite, so the plain and the flipped sprite keep their colours
    // although all three share one texture.
    grey->setProgram(ShaderCache::instance().get(BuiltinProgram::Grey));
    root->addChild(plain);
    root->addChild(flipped);
    root->addChild(grey);

    const Image frame = draw(*root);
    EXPECT_TRUE(near(at(frame, 35, 100), kRed));
    EXPECT_TRUE(near(at(frame, 45, 100), kGreen));
    // The flipped sprite covers x 72..87. Column 75 would show the red half unflipped and shows
    // the green one here.
    EXPECT_TRUE(near(at(frame, 75, 100), kGreen));
    EXPECT_TRUE(near(at(frame, 85, 100), kRed));
    // Pure red and pure green give different greys: 0.299 x 255 is about 76 and 0.587 x 255 about
    // 150, so a plain average of the channels, 85 for both, would fail.
    EXPECT_TRUE(near(at(frame, 115, 100), {76, 76, 76, 255}));
    EXPECT_TRUE(near(at(frame, 125, 100), {150, 150, 150, 255}));
}

// A sheet of two frames on a 32 x 16 page: "trim.png" (an 8 x 8 red square trimmed out
// of a 16 x 16 picture, sitting in its top-right quarter) and "turn.png" (a 4 x 8
// picture, blue on top and green below, stored turned a quarter clockwise).
class SheetTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir_ = folder_.path();
        // The page starts fully transparent, so whatever the frames do not cover adds nothing to
        // the picture.
        std::vector<uint8_t> page(32 * 16 * 4, 0);
        const auto put = [&](int x, int y, Color4B c) {
            // Four bytes per pixel, rows of 32 counted from the top: pixel (16, 1) starts at byte
            // (32 + 16) x 4 = 192.
            const size_t i = (static_cast<size_t>(y) * 32 + x) * 4;
            page[i] = c.r;
            page[i + 1] = c.g;
            page[i + 2] = c.b;
            page[i + 3] = c.a;
        };
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                put(x, y, kRed);
            }
        }
        // Stored region 8 wide, 4 high at (16, 0). Turned back anticlockwise, its right
        // half becomes the picture's top (blue).
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                put(16 + x, y, x >= 4 ? kBlue : kGreen);
            }
        }
        ASSERT_TRUE(Image(32, 16, page, true).savePNG(dir_ + "sheet.png"));
        // The stream is a temporary and closes at the end of the statement, so the sheet is
        // complete on disk before a test loads it. The offset {4,4} is the way from the centre of
        // the 16 x 16 picture to the centre of its top-right quarter, y up. The rotated frame
        // gives its size as the upright picture has it, 4 x 8, although it is stored 8 x 4.
        std::ofstream(dir_ + "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>trim.png</key><dict>
   <key>frame</key><string>{{0,0},{8,8}}</string>
   <key>offset</key><string>{4,4}</string>
   <key>rotated</key><false/>
   <key>sourceSize</key><string>{16,16}</string>
  </dict>
  <key>turn.png</key><dict>
   <key>frame</key><string>{{16,0},{4,8}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><true/>
   <key>sourceSize</key><string>{4,8}</string>
  </dict>
 </dict>
 <key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string>
 </dict>
</dict></plist>)";
    }
    void TearDown() override
    {
        // Both caches are singletons and the frames are found by name alone, so frames left behind
        // would answer for "trim.png" in the next test. The frames hold their texture and go
        // first; the base class then drains the pool.
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        RenderTest::TearDown();
    }
    TempFolder folder_;
    std::string dir_;
};

TEST_F(SheetTest, TrimmedAndRotatedFramesShowAsTheOriginalPictures)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir_ + "sheet.plist"));
    RefPtr<Node> root = Node::create();
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(trimmed, nullptr);
    // The content size is that of the untrimmed picture, not of the 8 x 8 piece stored on the
    // page, so trimming does not change layout.
    EXPECT_EQ(trimmed->getContentSize(), Size(16, 16));
    trimmed->setPosition(50, 50); // the untrimmed box spans 42..58
    Sprite* turned = Sprite::createWithSpriteFrameName("turn.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getContentSize(), Size(4, 8));
    turned->setScale(4.f); // 16 x 32 around (150, 50)
    turned->setPosition(150, 50);
    root->addChild(trimmed);
    root->addChild(turned);

    const Image frame = draw(*root);
    // The red piece covers 50..57 both ways. Had the offset been ignored, it would sit at 46..53
    // and miss this point.
    EXPECT_TRUE(near(at(frame, 54, 54), kRed));   // top-right quarter
    EXPECT_TRUE(near(at(frame, 46, 46), kBlack)); // trimmed away
    // The sprite covers y 34..65 with its halves meeting at 50. Turning the stored region the
    // wrong way would swap blue and green.
    EXPECT_TRUE(near(at(frame, 150, 60), kBlue)); // picture top
    EXPECT_TRUE(near(at(frame, 150, 40), kGreen));
}

TEST_F(SheetTest, SheetFramesStayWhileAnyLoadIsOutstanding)
{
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const std::string plist = dir_ + "sheet.plist";
    ASSERT_TRUE(frames.addSpriteFramesWithFile(plist));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(plist)); // a second screen loads it too
    // A plain pointer on purpose: a RefPtr would add a reference and the count checked at the end
    // would be 2.
    Texture2D* page = TextureCache::getInstance().getTextureForKey(dir_ + "sheet.png");
    ASSERT_NE(page, nullptr);

    // Two loads need two removals. The frames must survive the first one, since the second screen
    // still uses them.
    frames.removeSpriteFramesFromFile(plist); // the first screen goes
    EXPECT_NE(frames.getSpriteFrameByName("trim.png"), nullptr);
    frames.removeSpriteFramesFromFile(plist);
    EXPECT_EQ(frames.getSpriteFrameByName("trim.png"), nullptr);
    // References still waiting in the pool would be counted too, so they are let go before the
    // count is read.
    AutoreleasePool::current().drain();
    // Only the texture cache holds the page now.
    EXPECT_EQ(page->getReferenceCount(), 1u);
}

TEST_F(SheetTest, MissingOrMalformedSheetsAndImagesLoadNothingWithOneLineEach)
{
    // Three kinds of bad input: a plist cut off in the middle, a complete plist whose page image
    // does not exist, and a .png file that holds text.
    std::ofstream(dir_ + "broken.plist") << "<plist><dict><key>frames</key>";
    std::ofstream(dir_ + "imageless.plist")
        << "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
           "<string>none.png</string></dict></dict></plist>";
    std::ofstream(dir_ + "garbage.png") << "<html>404 Not Found</html>";
    // Held in an optional so that reset() can end the capture before the last checks.
    std::optional<korvane::test::LogCapture> log(LogLevel::Warn);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const struct {
        const char* what;
        std::function<bool()> made; // the loader's answer: true when it made something
    } cases[] = {
        {"absent sheet", [&] { return frames.addSpriteFramesWithFile(dir_ + "absent.plist"); }},
        {"broken sheet", [&] { return frames.addSpriteFramesWithFile(dir_ + "broken.plist"); }},
        {"sheet without its page", [&] { return frames.addSpriteFramesWithFile(dir_ + "imageless.plist"); }},
        {"frame of no sheet", [] { return Sprite::createWithSpriteFrameName("trim.png") != nullptr; }},
        {"absent image", [&] { return Sprite::create(dir_ + "absent.png") != nullptr; }},
        {"undecodable image", [&] { return Sprite::create(dir_ + "garbage.png") != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the capture, so that lines from the case before do not count towards this one.
        korvane::test::LogCapture::take();
        EXPECT_FALSE(c.made());
        // Exactly one line: a silent failure is as wrong here as the same failure reported by
        // several layers.
        EXPECT_EQ(korvane::test::LogCapture::count(), 1);
    }
    log.reset();
    // A failed load leaves no trace: the sheet does not count as loaded, and the undecodable image
    // has no entry in the texture cache.
    EXPECT_FALSE(frames.isSpriteFramesWithFileLoaded(dir_ + "broken.plist"));
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(dir_ + "garbage.png"), nullptr);
}

TEST_F(SheetTest, EmptyAndOffPageFramesAreSkippedWithALineEach)
{
    std::optional<korvane::test::LogCapture> log(LogLevel::Warn);
    // The page is 32 x 16. "past" would end at x = 34 and "below" at y = 20. "turnedPast" has the
    // rectangle of "edge", which ends at x = 30 upright, but stored turned it is 8 wide and ends
    // at 34.
    const struct {
        const char* name;
        const char* rect;
        bool rotated;
        bool kept;
    } frames[] = {
        {"good.png", "{{0,0},{8,8}}", false, true},
        {"edge.png", "{{26,0},{4,8}}", false, true}, // touches the right edge
        {"flat.png", "{{0,0},{0,8}}", false, false},
        {"negative.png", "{{0,0},{8,-2}}", false, false},
        {"left.png", "{{-1,0},{4,4}}", false, false},
        {"past.png", "{{30,0},{4,4}}", false, false},
        {"below.png", "{{0,12},{4,8}}", false, false},
        {"turnedPast.png", "{{26,0},{4,8}}", true, false}, // stored 8 wide from x = 26
    };
    // The same frames are written in each format, so the three must skip the same ones. Format 3
    // differs in its key names.
    for (const int format : {1, 2, 3}) {
        const bool named3 = format == 3;
        std::string plist = "<plist><dict><key>frames</key><dict>";
        for (const auto& f : frames) {
            plist += std::string("<key>") + f.name + "</key><dict><key>" +
                     (named3 ? "textureRect" : "frame") + "</key><string>" + f.rect + "</string><key>" +
                     (named3 ? "spriteOffset" : "offset") + "</key><string>{0,0}</string><key>" +
                     (named3 ? "textureRotated" : "rotated") + "</key>" +
                     (f.rotated ? "<true/>" : "<false/>") + "<key>" +
                     (named3 ? "spriteSourceSize" : "sourceSize") + "</key><string>{8,8}</string></dict>";
        }
        plist += "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
                 "</integer><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>";
        const std::string file = dir_ + "format" + std::to_string(format) + ".plist";
        std::ofstream(file) << plist;

        SpriteFrameCache& cache = SpriteFrameCache::getInstance();
        korvane::test::LogCapture::take();
        // Bad frames do not fail the sheet: the load succeeds and the good frames can be used.
        ASSERT_TRUE(cache.addSpriteFramesWithFile(file)) << format;
        int skipped = 0;
        for (const auto& f : frames) {
            EXPECT_EQ(cache.getSpriteFrameByName(f.name) != nullptr, f.kept) << format << " " << f.name;
            skipped += !f.kept;
        }
        // One line for each skipped frame, 6 of the 8 here, and none for the two that are kept.
        EXPECT_EQ(korvane::test::LogCapture::count(), skipped) << format;
        // The next format uses the same names, so frames left from this one would be found there
        // and hide a failed load.
        cache.removeSpriteFrames();
    }
    log.reset();
}

} // namespace
} // namespace k2d::test
