// The two custom progress timers: the strip each builds for its percentage (an edge band
// that turns a rounded corner, and a ring around a rounded rectangle used up clockwise),
// and what they draw, read back from the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "GameTest.h"
#include "core/RefPtr.h"
#include "framework/ui/MyProgressTimer.h"
#include "framework/ui/MyProgressTimerFillet.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "scene/Scene.h"

using namespace k2d;

namespace korvane::test {
namespace {

// A white sprite of the size, drawn from a texture of its own.
Sprite* whiteSprite(int width, int height, bool rotated = false)
{
    // Stored turned a quarter, the picture's region of the texture is height x width.
    const int wide = rotated ? height : width;
    const int high = rotated ? width : height;
    // Four bytes per pixel, all 255, make an opaque white picture. Any shade a test reads back
    // then comes from the timer's shape and vertex colours, not from the image.
    const Image image(wide, high, std::vector<uint8_t>(static_cast<size_t>(wide * high * 4), 255), true);
    Texture2D* texture = Texture2D::create(image);
    if (!rotated)
        return Sprite::createWithTexture(texture);
    // The rectangle gives the size as seen, width by height, even though the region in the texture
    // is stored the other way round; the last argument tells the sprite so.
    return Sprite::createWithTexture(
        texture, Rect(0.f, 0.f, static_cast<float>(width), static_cast<float>(height)), true);
}

// Keeps the points in the order they are drawn, so a comparison also catches two swapped vertices,
// which would change the triangles of the strip.
std::vector<Vec2> stripOf(const SpriteStripTimer& timer)
{
    std::vector<Vec2> points;
    for (int i = 0; i < timer.getVertexCount(); ++i)
        points.push_back(timer.getStripPoint(i));
    return points;
}

::testing::AssertionResult sameStrip(const std::vector<Vec2>& got, const std::vector<Vec2>& want)
{
    // The lengths must agree before the loop indexes both lists.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " points, not " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        if (got[i].distance(want[i]) > 0.01f) {
            return ::testing::AssertionFailure() << "point " << i << " is (" << got[i].x << ", " << got[i].y
                                                 << "), not (" << want[i].x << ", " << want[i].y << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

class EdgeTimerTest : public GameTest {
protected:
    MyProgressTimer* timer(MyProgressTimer::ProgressType type)
    {
        // The expected strips show what the two numbers do on this 100 x 200 picture: the band is
        // 20 wide, and 10 is the gap left free at one end of its path.
        MyProgressTimer* made = MyProgressTimer::create(whiteSprite(100, 200), type, 20.f, 10.f);
        // These timers are not added to a scene, so this list is what keeps them alive until the
        // test ends.
        kept.emplace_back(made);
        return made;
    }

    std::vector<RefPtr<Node>> kept;
};

TEST_F(EdgeTimerTest, TheTLBandRisesUpTheRightEdgeTurnsTheCornerAndSweepsLeft)
{
    MyProgressTimer* tl = timer(MyProgressTimer::TL);
    // Before the first percentage there is no strip at all.
    EXPECT_EQ(tl->getVertexCount(), 0);
    tl->setPercentage(50.f);
    // The path is 170 up the edge, a quarter arc of radius 20 (31.416) and 80 to the left, 281.416
    // in all. Half of it is 140.708, and with the gap of 10 the band ends at 150.708. The last
    // point is repeated, which adds a triangle without area.
    EXPECT_TRUE(
        sameStrip(stripOf(*tl), {{100, 10}, {100, 150.708f}, {80, 10}, {80, 150.708f}, {80, 150.708f}}));

    struct Moving {
        float percent;
        int step;
        float at; // the moving coordinate, in content units
    };
    // At 62 the path has run 174.478, so 4.478 into the arc, an angle of 12.83 degrees. The edge
    // is cut at 180 + 20 * tan(12.83) = 184.55. At 80 the run is 225.133, which is 23.717 past the
    // arc, and the sweep stands at 80 - 23.717 = 56.283. Steps 1 and 6 are the two ends, where the
    // coordinate is not compared.
    for (const Moving moving :
         {Moving{62.f, 3, 184.55f}, Moving{80.f, 5, 56.283f}, Moving{0.f, 1, 0.f}, Moving{100.f, 6, 0.f}}) {
        tl->setPercentage(moving.percent);
        float fraction = 0.f;
        EXPECT_EQ(tl->percentToStepWithTL(fraction), moving.step) << moving.percent;
        if (moving.step == 3) {
            EXPECT_NEAR(fraction * 200.f, moving.at, 0.01f);
        } else if (moving.step == 5) {
            EXPECT_NEAR(fraction * 100.f, moving.at, 0.01f);
        }
    }
    // The loop ended at 100, so this is the full band: the whole picture except the lowest 10.
    EXPECT_TRUE(sameStrip(stripOf(*tl), {{0, 10}, {100, 10}, {0, 200}, {100, 200}, {100, 200}}));
}

TEST_F(EdgeTimerTest, TheLTBandRunsLeftAlongTheBottomTurnsTheCornerAndSweepsUp)
{
    MyProgressTimer* lt = timer(MyProgressTimer::LT);
    float fraction = 0.f;
    // Here the 80 along the bottom come first, from right to left. Ten percent of 281.416 is
    // 28.142, which leaves x = 71.858.
    lt->setPercentage(10.f);
    EXPECT_EQ(lt->percentToStepWithLT(fraction), 2);
    EXPECT_NEAR(fraction * 100.f, 71.858f, 0.01f);
    // The run of 101.310 is 21.310 into the arc, or 61.05 degrees. Past 45 degrees the cut moves
    // to the left edge, which makes it step 4: 20 - 20 * tan(28.95) = 8.94.
    lt->setPercentage(36.f);
    EXPECT_EQ(lt->percentToStepWithLT(fraction), 4);
    EXPECT_NEAR(fraction * 200.f, 8.94f, 0.05f);
    lt->setPercentage(100.f);
    // This direction leaves its gap of 10 at the top, where the sweep ends, and not at the bottom.
    EXPECT_TRUE(sameStrip(stripOf(*lt), {{0, 0}, {100, 0}, {0, 190}, {100, 190}, {100, 190}}));
}

TEST_F(EdgeTimerTest, TheSamePercentageChangesNothingAndOpacityRecoloursEveryVertex)
{
    MyProgressTimer* tl = timer(MyProgressTimer::TL);
    tl->setPercentage(50.f);
    // Opacity goes straight into the vertices that exist, without a new percentage.
    tl->setOpacity(128);
    for (int i = 0; i < tl->getVertexCount(); ++i)
        EXPECT_EQ(tl->getVertices()[i].colors.a, 128) << i;

    // Behind the timer's back the sprite changes; the same percentage does not rebuild.
    tl->getSprite()->setOpacity(40);
    tl->setPercentage(50.f);
    EXPECT_EQ(tl->getVertices()[0].colors.a, 128);
    // A real change builds the strip again, and new vertices take their colour from the sprite:
    // the 128 set on the timer gives way to 40.
    tl->setPercentage(51.f);
    EXPECT_EQ(tl->getVertices()[0].colors.a, 40);
}

TEST_F(EdgeTimerTest, ARotatedFrameSwapsTheTextureFractionsAndKeepsThePositions)
{
    MyProgressTimer* plain = timer(MyProgressTimer::TL);
    MyProgressTimer* turned =
        MyProgressTimer::create(whiteSprite(100, 200, true), MyProgressTimer::TL, 20.f, 10.f);
    kept.emplace_back(turned);
    plain->setPercentage(50.f);
    turned->setPercentage(50.f);
    const V2F_C4B_T2F_Quad& quad = turned->getSprite()->getQuad();
    for (int i = 0; i < turned->getVertexCount(); ++i) {
        const V2F_C4B_T2F& p = plain->getVertices()[i];
        const V2F_C4B_T2F& t = turned->getVertices()[i];
        EXPECT_EQ(t.vertices, p.vertices) << i;
        const Vec2 point = turned->getStripPoint(i);
        // The position as a share of the 100 x 200 picture. In a frame stored turned, u follows
        // the height and v the width: the point (100, 10) has the shares (1, 0.05), so u moves 5
        // percent of the way across the quad and v the full way.
        const Vec2 alpha{point.x / 100.f, point.y / 200.f};
        EXPECT_NEAR(t.texCoords.u,
                    quad.bl.texCoords.u + (quad.tr.texCoords.u - quad.bl.texCoords.u) * alpha.y, 1e-5f);
        EXPECT_NEAR(t.texCoords.v,
                    quad.bl.texCoords.v + (quad.tr.texCoords.v - quad.bl.texCoords.v) * alpha.x, 1e-5f);
    }
}

class RingTimerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ring = MyProgressTimerFillet::create(whiteSprite(200, 100));
        // On 200 x 100 these fractions, with those of the top below, make an inset of 20 on all
        // four sides, so the expected inner points fall on round numbers.
        ring->setOrigin({0.1f, 0.2f});
        ring->setTop({0.9f, 0.8f});
    }

    RefPtr<MyProgressTimerFillet> ring;
};

TEST_F(GameTest, ANewRingHasInsetsOfTenAndOriginAndTopShareOneInsetPerCorner)
{
    const RefPtr<MyProgressTimerFillet> ring = MyProgressTimerFillet::create(whiteSprite(200, 100));
    EXPECT_NEAR(ring->getOrigin().x * 200.f, 10.f, 1e-3f);
    EXPECT_NEAR(ring->getOrigin().y * 100.f, 10.f, 1e-3f);
    EXPECT_NEAR((1.f - ring->getTop().x) * 200.f, 10.f, 1e-3f);
    EXPECT_NEAR((1.f - ring->getTop().y) * 100.f, 10.f, 1e-3f);
    // A new ring already has its vertices, unlike the edge timer, which starts with none.
    EXPECT_EQ(ring->getVertexCount(), 12);

    // Asks for 60 across and 10 up; one inset serves both, and 60 is 0.6 of the height. The top
    // corner works alike: 0.2 of 200 is 40, so its y becomes 1 - 0.4 = 0.6, although 0.8 was
    // given.
    ring->setOrigin({0.3f, 0.1f});
    EXPECT_NEAR(ring->getOrigin().x, 0.3f, 1e-6f);
    EXPECT_NEAR(ring->getOrigin().y, 0.6f, 1e-6f);
    ring->setTop({0.8f, 0.8f});
    EXPECT_NEAR(ring->getTop().x, 0.8f, 1e-6f);
    EXPECT_NEAR(ring->getTop().y, 0.6f, 1e-6f);
}

TEST_F(RingTimerTest, TheRingIsDrawnFromTheTopCentreCounterClockwiseToTheMovingPoint)
{
    // At 0 the first four points cover the whole picture, middle included, and the other eight
    // collapse into a corner. The hole appears only once the percentage has moved.
    ring->setPercentage(0.f);
    EXPECT_TRUE(sameStrip(stripOf(*ring), {{0, 0},
                                           {200, 0},
                                           {0, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100},
                                           {200, 100}}));
    // The points come in pairs, outer and then inner. The outline is 600 long, and a quarter of
    // it, 150, runs from the top centre over the right corner down to (200, 50). What is left is
    // drawn the other way round, and the last pair is repeated so that the count stays at 12.
    ring->setPercentage(25.f);
    EXPECT_TRUE(sameStrip(stripOf(*ring), {{100, 100},
                                           {100, 80},
                                           {0, 100},
                                           {20, 80},
                                           {0, 0},
                                           {20, 20},
                                           {200, 0},
                                           {180, 20},
                                           {200, 50},
                                           {180, 50},
                                           {180, 50},
                                           {180, 50}}));
    ring->setPercentage(50.f);
    const std::vector<Vec2> half = stripOf(*ring);
    // After 300 of the 600 the moving pair stands at the bottom centre. Only the lower left corner
    // and that pair are compared.
    EXPECT_TRUE(sameStrip({half.begin() + 4, half.begin() + 8}, {{0, 0}, {20, 20}, {100, 0}, {100, 20}}));
    ring->setPercentage(100.f);
    // Used up, the strip keeps its 12 points but all lie in one place, so nothing is drawn.
    EXPECT_TRUE(sameStrip(stripOf(*ring), std::vector<Vec2>(12, Vec2{0, 0})));
}

TEST_F(RingTimerTest, TheSamePercentageStillRebuilds)
{
    ring->setPercentage(30.f);
    ring->getSprite()->setOpacity(40);
    // The edge timer skips an equal percentage; this one builds again and so picks up the sprite's
    // new opacity. Setting the same value is therefore a way to refresh it.
    ring->setPercentage(30.f);
    EXPECT_EQ(ring->getVertices()[0].colors.a, 40);
}

// What a timer draws, white on black, read back at a few points of its content space.
class DrawnTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal check: if the game did not start, the rest of the set-up and the test body are
        // skipped.
        ASSERT_TRUE(game.started());
        auto* black = LayerColor::create({0, 0, 0, 255});
        // The high order covers whatever else the scene shows, and the timer goes one above it.
        // Dark pixels then mean that the timer left them out.
        game.scene()->addChild(black, kOnTop);
    }

    void put(Node* timer)
    {
        timer->setPosition(kCentre);
        game.scene()->addChild(timer, kOnTop + 1);
    }

    // The red channel at a point of the timer's content space (its anchor in the middle).
    int shade(const Image& shot, const Node& timer, Vec2 point) const
    {
        const Size size = timer.getContentSize();
        const int x = static_cast<int>(kCentre.x - size.width / 2 + point.x);
        // The picture's rows run from the top, while content space counts from the bottom, so y is
        // flipped. For a 100 x 200 timer the point (90, 20) is pixel 360 - 50 + 90 = 400 across
        // and 1280 - (640 - 100 + 20) = 720 down.
        const int y = static_cast<int>(1280.f - (kCentre.y - size.height / 2 + point.y));
        return shot.pixel(x, y).r;
    }

    ::testing::AssertionResult drawnAt(const Image& shot, const Node& timer, const std::vector<Vec2>& lit,
                                       const std::vector<Vec2>& dark) const
    {
        for (const Vec2 p : lit) {
            // Lit means at least 200 and dark at most 50. A half-blended pixel fails both ways, so
            // the points are chosen away from the edges of the shape.
            if (shade(shot, timer, p) < 200)
                return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not drawn";
        }
        for (const Vec2 p : dark) {
            if (shade(shot, timer, p) > 50)
                return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is drawn";
        }
        return ::testing::AssertionSuccess();
    }

    static constexpr int kOnTop = 100000;
    static constexpr Vec2 kCentre{360.f, 640.f};
    // One window pixel per design point.
    GameHarness game{{.width = 720, .height = 1280}};
};

TEST_F(DrawnTimerTest, AnEdgeBandCoversWhatItsGeometrySays)
{
    MyProgressTimer* tl = MyProgressTimer::create(whiteSprite(100, 200), MyProgressTimer::TL, 20.f, 10.f);
    put(tl);
    tl->setPercentage(50.f);
    // At 50 the band spans x from 80 to 100 and y from 10 to 150.7. The dark points lie just below
    // its start, above its end, to its left and far off.
    EXPECT_TRUE(drawnAt(game.capture(), *tl, {{90, 20}, {90, 140}, {82, 80}},
                        {{90, 5}, {90, 160}, {70, 80}, {10, 150}}));
    tl->setPercentage(80.f);
    // The sweep stands at x = 56.3, so 60 is drawn and 50 is not; (90, 5) lies in the gap, which
    // stays free.
    EXPECT_TRUE(
        drawnAt(game.capture(), *tl, {{60, 20}, {95, 190}, {70, 150}}, {{50, 100}, {20, 190}, {90, 5}}));
    tl->setPercentage(0.f);
    EXPECT_TRUE(drawnAt(game.capture(), *tl, {}, {{50, 100}, {90, 50}}));
    game.screenshot("edge_timer");
}

TEST_F(DrawnTimerTest, ARingIsUsedUpClockwiseFromTheTopCentre)
{
    MyProgressTimerFillet* ring = MyProgressTimerFillet::create(whiteSprite(200, 100));
    ring->setOrigin({0.1f, 0.2f});
    ring->setTop({0.9f, 0.8f});
    put(ring);
    // No percentage has been set yet: the untouched ring shows the full picture, so the middle is
    // lit too.
    EXPECT_TRUE(drawnAt(game.capture(), *ring, {{100, 50}, {190, 90}, {10, 10}}, {}));
    ring->setPercentage(25.f);
    // Now the middle is open and the stretch from the top centre to half-way down the right side
    // is gone: (190, 70) is dark while (190, 30) below it is still drawn.
    EXPECT_TRUE(drawnAt(game.capture(), *ring, {{10, 50}, {100, 10}, {190, 30}, {50, 90}},
                        {{190, 70}, {150, 90}, {100, 50}}));
    game.screenshot("ring_timer");
    ring->setPercentage(100.f);
    EXPECT_TRUE(drawnAt(game.capture(), *ring, {}, {{10, 50}, {100, 10}, {50, 90}}));
}

} // namespace
} // namespace korvane::test
