// Flat shapes read back: each lands where it was asked to, in its colour, and a node
// tint recolours shapes already drawn.
#include "RenderFixture.h"
#include "render/DrawNode.h"

namespace k2d::test {
namespace {

using DrawNodeTest = RenderTest;

constexpr Color4F kRedInk{1.f, 0.f, 0.f, 1.f};

TEST_F(DrawNodeTest, ShapesCoverTheirAreaAndNothingElse)
{
    RefPtr<Node> root = Node::create();
    DrawNode* shapes = DrawNode::create(4.f);
    shapes->drawDot({40, 40}, 10, kRedInk);
    shapes->drawSegment({80, 30}, {140, 30}, 5, kRedInk);
    const Vec2 triangle[3] = {{160, 20}, {220, 20}, {190, 70}};
    shapes->drawPolygon(triangle, 3, kRedInk, 0, kRedInk);
    shapes->drawSolidCircle({60, 150}, 30, 0, 32, kRedInk);
    shapes->drawRect({120, 120}, {200, 200}, kRedInk); // an outline, 4 wide
    root->addChild(shapes);

    const Image frame = draw(*root);
    struct Probe {
        int x, y;
        bool inked;
    };
    const Probe probes[] = {
        {40, 40, true},   {40, 55, false},                     // dot
        {110, 30, true},  {110, 40, false},  {143, 30, true},  // segment and its round end
        {190, 35, true},  {165, 60, false},                    // triangle
        {60, 175, true},  {85, 175, false},                    // disc
        {120, 160, true}, {160, 160, false}, {160, 199, true}, // outline, hollow inside
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(at(frame, p.x, p.y).r > 128, p.inked) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(DrawNodeTest, ATintRecoloursShapesAlreadyDrawnPremultiplied)
{
    RefPtr<Node> root = Node::create();
    DrawNode* shape = DrawNode::create();
    shape->drawSolidRect({10, 10}, {50, 50}, {1.f, 1.f, 1.f, 1.f});
    shape->drawSolidRect({60, 10}, {100, 50}, {0.f, 1.f, 0.f, 0.5f});
    root->addChild(shape);
    shape->setColor({255, 0, 0});
    shape->setOpacity(128);

    const Image frame = draw(*root);
    EXPECT_TRUE(near(at(frame, 30, 30), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(frame, 80, 30), kBlack)); // green tinted red is black, at a quarter alpha
}

} // namespace
} // namespace k2d::test
