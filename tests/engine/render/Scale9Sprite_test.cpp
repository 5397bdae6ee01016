// Nine-slice pictures read back: the caps keep their size at any node size, and with
// nine-slicing off the whole picture stretches.
#include "RenderFixture.h"
#include "render/Scale9Sprite.h"

namespace k2d::test {
namespace {

using Scale9SpriteTest = RenderTest;

TEST_F(Scale9SpriteTest, CapsKeepTheirSizeAndTheCentreStretches)
{
    // 30 x 30: a red frame 10 wide around a green centre.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
            const Color4B c = centre ? kGreen : kRed;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    RefPtr<SpriteFrame> frame =
        SpriteFrame::create(Texture2D::create(Image(30, 30, std::move(pixels), true)));
    for (const bool sliced : {true, false}) {
        SCOPED_TRACE(sliced ? "nine-slice" : "stretched");
        Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
        ASSERT_NE(panel, nullptr);
        panel->setScale9Enabled(sliced);
        panel->setPreferredSize({150, 90}); // spans 53..203 x 83..173 around (128, 128)
        panel->setPosition(128, 128);
        RefPtr<Node> root = Node::create();
        root->addChild(panel);

        const Image shot = draw(*root);
        EXPECT_TRUE(near(at(shot, 58, 128), kRed));                   // inside the left cap either way
        EXPECT_TRUE(near(at(shot, 80, 128), sliced ? kGreen : kRed)); // past a kept cap
        EXPECT_TRUE(near(at(shot, 128, 168), kRed));                  // the top cap
        EXPECT_TRUE(near(at(shot, 128, 150), sliced ? kGreen : kRed));
        EXPECT_TRUE(near(at(shot, 128, 128), kGreen));
        EXPECT_TRUE(near(at(shot, 50, 128), kBlack));
    }
}

} // namespace
} // namespace k2d::test
