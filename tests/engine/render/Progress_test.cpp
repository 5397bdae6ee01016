// Progress timer geometry, read back as pixels and as the outline it builds, and the
// progress actions on a stepped clock.
#include <vector>

#include "RenderFixture.h"
#include "render/ProgressActions.h"
#include "render/ProgressTimer.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace k2d::test {
namespace {

using ProgressTest = RenderTest;

// A 100 x 100 white timer centred on (100, 100).
ProgressTimer* whiteTimer(ProgressTimer::Type type)
{
    // With its centre at (100, 100) the sprite covers 50 to 150 on both axes, which the pixel
    // checks in these tests rely on.
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(solidTexture(kWhite, 100, 100)));
    timer->setType(type);
    timer->setPosition(100, 100);
    return timer;
}

// The quadrants are listed in the clockwise order in which a forward sweep fills them; a reversed
// sweep fills them from the last to the first.
struct RadialCase {
    float percent;
    bool reverse;
    bool topRight, bottomRight, bottomLeft, topLeft; // quadrants lit, sampled near their middle
};

// A quarter of the percentage is a quadrant: 25 lights the top right, and 25 reversed lights the
// top left instead. The scene's y axis points up, so (125, 125) is the top right sample.
TEST_F(ProgressTest, RadialSweepsClockwiseFromTwelveOrBackwardsWhenReversed)
{
    const RadialCase cases[] = {
        {0.f, false, false, false, false, false}, {25.f, false, true, false, false, false},
        {50.f, false, true, true, false, false},  {75.f, false, true, true, true, false},
        {100.f, false, true, true, true, true},   {25.f, true, false, false, false, true},
        {62.5f, true, false, false, true, true},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.percent << (c.reverse ? "% reversed" : "%"));
        RefPtr<Node> root = Node::create();
        ProgressTimer* timer = whiteTimer(ProgressTimer::Type::Radial);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        root->addChild(timer);
        const Image frame = draw(*root);
        const auto lit = [&](int x, int y) { return at(frame, x, y).r > 128; };
        EXPECT_EQ(lit(125, 125), c.topRight);
        EXPECT_EQ(lit(125, 75), c.bottomRight);
        EXPECT_EQ(lit(75, 75), c.bottomLeft);
        EXPECT_EQ(lit(75, 125), c.topLeft);
    }
}

// Outline points are in sprite fractions, from (0, 0) at the bottom left to (1, 1) at the top
// right. The first is the midpoint, the second the twelve o'clock point on the top edge, and the
// last the point where the sweep leaves the sprite.
TEST_F(ProgressTest, RadialOutlineEndsWhereTheSweepLeavesTheSprite)
{
    ProgressTimer* timer = whiteTimer(ProgressTimer::Type::Radial);
    timer->setPercentage(12.5f); // 45 degrees: exactly the top-right corner
    // The sweep ends on the corner itself, so the corner must appear once, as the end point, and
    // not a second time as a corner passed on the way.
    ASSERT_EQ(timer->getVertexCount(), 3);
    EXPECT_EQ(timer->getAlphaPoint(0), Vec2(0.5f, 0.5f));
    EXPECT_EQ(timer->getAlphaPoint(1), Vec2(0.5f, 1.f));
    EXPECT_NEAR(timer->getAlphaPoint(2).x, 1.f, 1e-5f);
    EXPECT_NEAR(timer->getAlphaPoint(2).y, 1.f, 1e-5f);

    timer->setMidpoint({0.f, 0.f}); // a quarter sweep about the bottom-left corner
    timer->setPercentage(20.f);     // 72 degrees from the left edge
    // 20% of a turn is 72 degrees clockwise from straight up, which leaves 18 degrees above the
    // bottom edge. From the bottom-left corner that ray meets the right edge, x = 1, at a height
    // of tan 18, about 0.325.
    const Vec2 end = timer->getAlphaPoint(timer->getVertexCount() - 1);
    EXPECT_NEAR(end.x, 1.f, 1e-5f);
    EXPECT_NEAR(end.y, std::tan(18.f * 3.14159265f / 180.f), 1e-4f);
}

// The rate picks the axes that grow, and an axis with rate 0 keeps its full extent. The midpoint
// is the part that stays put: 30% from the left lights 50 to 80, while 50% about the centre on
// both axes lights 75 to 125.
TEST_F(ProgressTest, BarGrowsFromItsMidpointAlongItsRate)
{
    struct BarCase {
        Vec2 midpoint, rate;
        float percent;
        int litLeft, litRight, litBottom, litTop; // lit span in scene pixels
    };
    const BarCase cases[] = {
        {{0.f, 0.f}, {1.f, 0.f}, 30.f, 50, 80, 50, 150},    // left to right
        {{1.f, 0.f}, {1.f, 0.f}, 30.f, 120, 150, 50, 150},  // right to left
        {{0.f, 0.f}, {0.f, 1.f}, 40.f, 50, 150, 50, 90},    // bottom up
        {{0.5f, 0.5f}, {1.f, 1.f}, 50.f, 75, 125, 75, 125}, // from the centre out
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " rate "
                                          << c.rate.x << "," << c.rate.y);
        RefPtr<Node> root = Node::create();
        ProgressTimer* timer = whiteTimer(ProgressTimer::Type::Bar);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        root->addChild(timer);
        const Image frame = draw(*root);
        const auto lit = [&](int x, int y) { return at(frame, x, y).r > 128; };
        // Each edge is probed along the middle of the other axis, 2 pixels to either side of it,
        // so that rounding at the edge itself does not matter.
        const int midX = (c.litLeft + c.litRight) / 2;
        const int midY = (c.litBottom + c.litTop) / 2;
        EXPECT_TRUE(lit(c.litLeft + 2, midY));
        EXPECT_TRUE(lit(c.litRight - 2, midY));
        EXPECT_FALSE(lit(c.litLeft - 2, midY));
        EXPECT_FALSE(lit(c.litRight + 2, midY));
        EXPECT_TRUE(lit(midX, c.litBottom + 2));
        EXPECT_FALSE(lit(midX, c.litTop + 2));
    }
}

// Runs a one-second sweep from 100 to 0 beside a half-second one that starts from the timer's
// current 30 and ends at 80. Both change by 10 a frame, since 100 / 10 frames equals 50 / 5
// frames.
TEST_F(ProgressTest, ProgressActionsMoveThePercentageOverTheirDuration)
{
    Director::resetInstance();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ProgressTimer* fromTo = whiteTimer(ProgressTimer::Type::Radial);
    ProgressTimer* to = whiteTimer(ProgressTimer::Type::Bar);
    to->setPercentage(30.f);
    scene->addChild(fromTo);
    scene->addChild(to);
    fromTo->runAction(progressFromTo(1.f, 100.f, 0.f));
    to->runAction(progressTo(0.5f, 80.f));

    // Linear: once moving, each 0.1 s frame takes a tenth of the range (a fifth for the
    // half-second action), whatever frame the director starts them on.
    std::vector<float> down;
    std::vector<float> up;
    // 1.5 s, longer than either action, so both end within the loop even if they start a frame
    // late, and the last samples show the values they hold afterwards.
    for (int frame = 0; frame < 15; ++frame) {
        Director::getInstance()->mainLoop(0.1f);
        down.push_back(fromTo->getPercentage());
        up.push_back(to->getPercentage());
    }
    // Gives the index of the first sample that differs from the start value, or the sample count
    // if none does; the assertions below then stop the test before it reads past the end.
    const auto firstMove = [](const std::vector<float>& values, float start) {
        size_t i = 0;
        while (i < values.size() && values[i] == start) {
            ++i;
        }
        return i;
    };
    const size_t d = firstMove(down, 100.f);
    ASSERT_LT(d + 1, down.size());
    // Compares two samples that both come after the start, so the step is a whole frame's worth
    // whenever the action began.
    EXPECT_NEAR(down[d + 1] - down[d], -10.f, 0.01f);
    const size_t u = firstMove(up, 30.f);
    ASSERT_LT(u + 1, up.size());
    EXPECT_NEAR(up[u + 1] - up[u], 10.f, 0.01f);
    EXPECT_FLOAT_EQ(up.back(), 80.f);
    EXPECT_FLOAT_EQ(down.back(), 0.f);
    // At 0% the radial outline is empty, with not even the midpoint left in it.
    EXPECT_EQ(fromTo->getVertexCount(), 0);
    Director::resetInstance();
}

} // namespace
} // namespace k2d::test
