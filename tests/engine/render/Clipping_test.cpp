// Stencil clipping read back from the framebuffer: plain and inverted clips, clips
// nested inside each other, and the alpha threshold that lets a sprite's transparent
// part fall outside the clip.
#include "RenderFixture.h"
#include "render/ClippingNode.h"
#include "render/DrawNode.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"

namespace k2d::test {
namespace {

using ClippingTest = RenderTest;

constexpr Color4F kStencilInk{0.f, 0.f, 0.f, 1.f};

DrawNode* rectStencil(float x0, float y0, float x1, float y1)
{
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect({x0, y0}, {x1, y1}, kStencilInk);
    return shape;
}

// A clip over a full-frame red layer.
ClippingNode* redClip(Node* stencil, bool inverted)
{
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->addChild(LayerColor::create(kRed, kFrameWidth, kFrameHeight));
    return clip;
}

TEST_F(ClippingTest, ContentShowsOnlyInsideTheStencilOrOutsideWhenInverted)
{
    for (const bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        RefPtr<Node> root = Node::create();
        root->addChild(redClip(rectStencil(50, 50, 100, 100), inverted));
        // Something drawn after the clip is not clipped.
        root->addChild(LayerColor::create(kGreen, 10, 10));

        const Image frame = draw(*root);
        EXPECT_TRUE(near(at(frame, 75, 75), inverted ? kBlack : kRed));
        EXPECT_TRUE(near(at(frame, 150, 150), inverted ? kRed : kBlack));
        EXPECT_TRUE(near(at(frame, 5, 5), kGreen));
    }
}

TEST_F(ClippingTest, NestedClipsIntersectAndRestoreTheOuterClip)
{
    RefPtr<Node> root = Node::create();
    ClippingNode* outer = ClippingNode::create(rectStencil(40, 40, 120, 120));
    ClippingNode* inner = redClip(rectStencil(80, 80, 160, 160), false);
    ClippingNode* hole = redClip(rectStencil(0, 0, 60, 60), true);
    outer->addChild(inner);
    outer->addChild(hole); // after the inner clip closed: clipped by the outer one alone
    root->addChild(outer);

    const Image frame = draw(*root);
    EXPECT_TRUE(near(at(frame, 100, 100), kRed));   // inside both
    EXPECT_TRUE(near(at(frame, 140, 140), kBlack)); // inner only
    EXPECT_TRUE(near(at(frame, 50, 50), kBlack));   // outer, inside the inverted hole
    EXPECT_TRUE(near(at(frame, 70, 50), kRed));     // outer, outside the hole
    EXPECT_TRUE(near(at(frame, 20, 20), kBlack));   // outside the outer clip
}

TEST_F(ClippingTest, AlphaThresholdKeepsOnlyTheOpaquePartOfASpriteStencil)
{
    // 64 x 64: the left half transparent, the right half opaque.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const uint8_t a = x < 32 ? 0 : 255;
            pixels.insert(pixels.end(), {a, a, a, a});
        }
    }
    RefPtr<Texture2D> mask = Texture2D::create(Image(64, 64, std::move(pixels), true));
    for (const float threshold : {0.5f, 1.f}) {
        SCOPED_TRACE(threshold);
        Sprite* stencil = Sprite::createWithTexture(mask);
        stencil->setPosition(100, 100); // covers 68..131
        ClippingNode* clip = redClip(stencil, false);
        clip->setAlphaThreshold(threshold);
        RefPtr<Node> root = Node::create();
        root->addChild(clip);

        const Image frame = draw(*root);
        EXPECT_TRUE(near(at(frame, 115, 100), kRed));
        // Without the threshold the whole quad writes the stencil.
        EXPECT_TRUE(near(at(frame, 85, 100), threshold < 1.f ? kBlack : kRed));
        EXPECT_TRUE(near(at(frame, 40, 100), kBlack));
    }
}

} // namespace
} // namespace k2d::test
